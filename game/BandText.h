#pragma once
// BandText: the level-complete screen's line naming the band of the level just completed
// ("Band 2 of 10: Warm-up"), refreshed whenever the screen is shown; empty for a pack without bands.
// (The stock labels show stored values; this line is worked out from the pack.)

#include "engine/core/Component.h"
#include "pathpuzzle/LevelPack.h"

#include <vector>

namespace Tolvane {

class BandText : public Engine::Component {
public:
    // The pack's bands; they outlive the scene (GameContent).
    const std::vector<LevelBand>* bands = nullptr;
    void OnEnable() override;
};

// The line for the level at `index` (0-based), or empty when no band holds it.
std::string BandLine(const std::vector<LevelBand>& bands, int index);

} // namespace Tolvane
