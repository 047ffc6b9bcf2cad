/*
 * On each enable, works out the total and solved level counts from the puzzle and stores those
 * that differ, doing nothing without a puzzle.
 */
#include "game/PathProgressStats.h"

#include "engine/prefs/Prefs.h"
#include "pathpuzzle/PathPuzzle.h"
#include "scores/PlayerStats.h"

#include <algorithm>

namespace Tolvane {

namespace {

void Keep(const char* key, int value) {
    // A missing key reads as the default 0, so without the HasKey test a real count of 0 would not
    // be stored.
    if (!Engine::Prefs::HasKey(key) || PlayerStats::GetInt(key, 0) != value)
        PlayerStats::SetInt(key, value);
}

} // namespace

void PathProgressStats::OnEnable() {
    const PathPuzzle* p = puzzle.Get();
    if (!p)
        return;
    const int total = p->LevelCount();
    Keep(PathPuzzle::TOTAL_LEVEL_KEY, total);
    Keep(SOLVED_LEVELS_KEY, std::clamp(PathPuzzle::HighestLevelIndex() + 1, 0, total));
}

} // namespace Tolvane
