/*
 * On each enable, writes the puzzle's progress into the Text on its own object, or leaves it alone
 * when either is missing.
 */
#include "game/ProgressText.h"

#include "pathpuzzle/PathPuzzle.h"

#include <algorithm>
#include <string>

namespace Tolvane {

void ProgressText::OnEnable() {
    auto* text = GetComponent<Engine::UI::Text>();
    const PathPuzzle* p = puzzle.Get();
    if (!text || !p)
        return;
    const int total = p->LevelCount();
    // Turns a zero-based index into a count no larger than the total: index 11 of 120 levels gives
    // 12, and -1 gives 0, which selects the first wording.
    const int solved = std::clamp(PathPuzzle::HighestLevelIndex() + 1, 0, total);
    text->SetText(solved == 0 ? std::to_string(total) + " levels to solve"
                              : "Solved <color=#ffd75a>" + std::to_string(solved) + "</color> of " +
                                    std::to_string(total) + " levels");
}

} // namespace Tolvane
