#pragma once
// What the player level unlocks: store items of rank r are offered for sale from level r on (rank 1,
// the first tier, from the start). Offering is idempotent; the names of the items newly offered are
// returned for the "unlocked" panel.

#include "engine/core/Component.h"

#include <string>
#include <vector>

namespace Tolvane {

// Offers every item of rank up to `level` (at least rank 1) not yet offered; their display names,
// in catalogue order. Anything newly offered raises the store's notice (kStoreNotice: the menu's
// store button shows a dot until the showroom is opened). Nothing without a
// VirtualStoreManager.
std::vector<std::string> OfferItemsUpTo(int level);

// Catches the store up with the player's level on the scene's first frame.
class LevelUnlocks : public Engine::Component {
public:
    void Start() override;
};

} // namespace Tolvane
