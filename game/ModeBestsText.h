#pragma once
// ModeBestsText: the menu's line of the block puzzle's best score in each mode, refreshed whenever
// the menu is shown (empty until a game has been scored). (The stat labels show one stored key; the
// bests are the leaderboard service's, one per mode.)

#include "engine/core/Component.h"

namespace Tolvane {

class ModeBestsText : public Engine::Component {
public:
    void OnEnable() override;
};

} // namespace Tolvane
