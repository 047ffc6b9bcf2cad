#pragma once
// NewMapNotice: on the level-complete screen, raises the "new map" notice when the level just
// completed was the last of its band and the furthest one solved, so the next band has just opened.
// Each band is told of once (kept in "pathpuzzle.band.announced"): replaying a band's last level
// before playing on does not open it again.

#include "engine/core/Component.h"
#include "pathpuzzle/LevelPack.h"

#include <functional>
#include <vector>

namespace Tolvane {

class NewMapNotice : public Engine::Component {
public:
    static constexpr const char* ANNOUNCED_KEY = "pathpuzzle.band.announced"; // first level told of
    // The pack's bands; they outlive the scene (GameContent).
    const std::vector<LevelBand>* bands = nullptr;
    // Told the first level of the band that has just opened.
    std::function<void(int firstLevel)> bandOpened;
    void OnEnable() override;
};

// Whether completing level `completed` (0-based), with `highest` the furthest solved, opens a band.
bool OpensNewBand(const std::vector<LevelBand>& bands, int completed, int highest);

} // namespace Tolvane
