#pragma once
// PathProgressStats: keeps the path puzzle's solved-level count and level count among the player
// statistics whenever its object is enabled, so stock stat labels can show "Solved 3 of 120". The
// puzzle itself stores only the highest level's index, and its level count only at a completion
// (absent on a fresh install, stale after an update that adds levels).

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Tolvane {

class PathPuzzle;

class PathProgressStats : public Engine::Component {
public:
    static constexpr const char* SOLVED_LEVELS_KEY = "pathpuzzle.solved.levels";

    Engine::Handle<PathPuzzle> puzzle;

    // Writes (and so announces) only the values that changed.
    void OnEnable() override;
};

} // namespace Tolvane
