/*
 * Searches on a worker thread for a way to finish the puzzle's line and hands the answer to
 * Deliver as a scheduled task. Run starts a search on copies of the level and line, either for a
 * hint or to check the whole level. m_busy allows one search at a time. The generation and level
 * index travel with the search, so Deliver can tell whether its answer still fits, while Update
 * watches the puzzle for changes that make a hint stale.
 */
#include "game/PathHint.h"

#include "blockpuzzle/GameBoardDefinition.h"
#include "engine/core/Log.h"
#include "engine/culture/Culture.h"
#include "engine/prefs/Prefs.h"
#include "framework/MessageBox.h"
#include "framework/TaskManager.h"
#include "pathpuzzle/PathPuzzle.h"
#include "pathpuzzle/PathSolver.h"

namespace Tolvane {

using Engine::Int2;

namespace {

// The level with the line's cells before its head taken out, started from the head: a solution of
// it finishes the line.
GameBoardDefinition FromHead(const GameBoardDefinition& level, const std::vector<Int2>& path,
                             std::size_t keep) {
    GameBoardDefinition rest = level;
    // The head itself stays, as the new start. With keep 3, path[0] and path[1] are taken out,
    // path[2] is the start, and a blockCount of 10 becomes 10 - 3 + 1 = 8.
    for (std::size_t i = 0; i + 1 < keep; ++i) {
        const Int2 c = path[i];
        rest.map[static_cast<std::size_t>(c.x + c.y * rest.width)] = 0;
    }
    rest.start = path[keep - 1];
    rest.blockCount = level.blockCount - static_cast<int>(keep) + 1;
    return rest;
}

} // namespace

std::string PathHint::CheckedKey(int levelIndex) {
    return "pathpuzzle.level." + std::to_string(levelIndex + 1) + ".checked";
}

// Tries the whole line first and drops one cell from its end each round, so the first solution
// found has the longest usable start. It touches no members, which lets the worker run it without
// a lock. An empty path skips the loop and comes back not solvable.
PathHint::Answer PathHint::Search(const GameBoardDefinition& level, const std::vector<Int2>& path) {
    Answer answer;
    for (std::size_t keep = path.size(); keep >= 1; --keep) {
        const PathSolveResult r = SolvePath(FromHead(level, path, keep));
        // Giving up proves nothing either way, so the search ends here and does not go on to
        // suggest a shorter line.
        if (r.status == PathSolveStatus::GaveUp) {
            answer.gaveUp = true;
            return answer;
        }
        if (r.status == PathSolveStatus::Solved) {
            answer.solvable = true;
            answer.keep = static_cast<int>(keep);
            // r.path[0] is the head, already drawn. A solution of one cell has nothing after it,
            // and (-1, -1) means no cell to mark.
            answer.next = r.path.size() > 1 ? r.path[1] : Int2{-1, -1};
            return answer;
        }
    }
    return answer;
}

void PathHint::ShowHint() {
    Run(false);
}

void PathHint::LevelStarted() {
    ++m_generation;
    m_marked = {-1, -1};
    Say("");
    const PathPuzzle* p = puzzle.Get();
    if (!p)
        return;
    m_levelIndex = p->CurrentLevelIndex();
    m_pathLength = p->Path().size();
    if (Engine::Prefs::GetInt(CheckedKey(m_levelIndex), 0) != 1)
        Run(true);
}

void PathHint::Run(bool levelCheck) {
    PathPuzzle* p = puzzle.Get();
    TaskManager* tasks = TaskManager::Instance(); // looked up here, on the main thread
    if (!p || !tasks || p->Path().empty() || p->IsGameComplete())
        return;
    if (m_busy)
        return;      // the answer on its way will do
    WaitForSearch(); // the last worker has already handed over its answer: this returns at once
    m_busy = true;
    if (!levelCheck)
        Say("Thinking...");
    const GameBoardDefinition level = p->CurrentLevel();
    // A level check searches from the first cell alone, so cells the player has drawn cannot
    // affect its result.
    const std::vector<Int2> path = levelCheck ? std::vector<Int2>{p->Path().front()} : p->Path();
    const int generation = m_generation;
    const int levelIndex = p->CurrentLevelIndex();
    std::weak_ptr<bool> alive = m_alive;
    m_worker = std::thread([this, tasks, level, path, levelCheck, generation, levelIndex, alive] {
        const Answer answer = Search(level, path);
        // The component joins this thread before it goes away, so `tasks` and `this` are still
        // there; the task itself checks again on the main thread.
        tasks->ScheduleTask([this, answer, levelCheck, generation, levelIndex, alive] {
            // Covers a task still queued when the component goes: the flag is false by then, or
            // the weak pointer has expired.
            if (const auto a = alive.lock(); a && *a)
                Deliver(answer, levelCheck, generation, levelIndex);
        });
    });
}

// Run needs this before it assigns m_worker, because assigning over a joinable std::thread
// terminates the program. Before the first search there is nothing to join.
void PathHint::WaitForSearch() {
    if (m_worker.joinable())
        m_worker.join();
}

void PathHint::Deliver(const Answer& answer, bool levelCheck, int generation, int levelIndex) {
    // Cleared ahead of the early returns; a dropped answer would otherwise block all later
    // searches.
    m_busy = false;
    PathPuzzle* p = puzzle.Get();
    if (!p || levelIndex != p->CurrentLevelIndex())
        return;
    if (levelCheck) {
        if (answer.solvable) {
            // Success alone is stored, so a level that failed or ran out of time is checked again
            // at its next start.
            Engine::Prefs::SetInt(CheckedKey(levelIndex), 1);
            return;
        }
        const std::string why =
            answer.gaveUp ? "could not be checked in time" : "has no line through every cell";
        Engine::Log::Warning("Path level " + std::to_string(levelIndex + 1) + " " + why);
        Say(Engine::Culture::Format("Level {0:N0} {1}.", levelIndex + 1, why));
        if (MessageBox* box = MessageBox::Instance()) {
            Engine::Handle<PathPuzzle> handle = p;
            box->Show(
                Engine::Culture::Format("Level {0:N0} cannot be finished. On to the next one.",
                                        levelIndex + 1),
                MessageBoxType::OK,
                [handle, levelIndex](MessageBoxResult) {
                    // The box may be answered after the level has changed, so the index is
                    // compared again. On the last of 5 levels, 4 + 1 < 5 is false and nothing
                    // happens.
                    if (handle && handle->CurrentLevelIndex() == levelIndex &&
                        levelIndex + 1 < handle->LevelCount()) {
                        handle->SetCurrentLevelIndex(levelIndex + 1);
                        handle->StartGame(false);
                    }
                },
                false);
        }
        return;
    }
    // This test is for hints alone: a level check does not depend on the line, so it was handled
    // above.
    if (generation != m_generation)
        return; // the line changed while the search ran
    if (!answer.solvable) {
        Say(answer.gaveUp ? "No hint in time for this level." : "This level has no line through every cell.");
        return;
    }
    if (GameBoard* board = p->gameBoard.Get()) {
        board->ClearHighlights();
        p->RepaintPath();
        if (answer.next != Int2{-1, -1}) {
            board->SetSlotSpriteState(answer.next, "hint");
            m_marked = answer.next;
        }
    }
    // With 12 cells drawn and keep 9, the player is told to go back 3 cells.
    if (static_cast<std::size_t>(answer.keep) < p->Path().size())
        Say(Engine::Culture::Format(
            "This line cannot be finished: go back {0:N0} cells and go to the marked cell.",
            static_cast<int>(p->Path().size()) - answer.keep));
    else
        Say("Next: the marked cell.");
}

void PathHint::Say(const std::string& text) {
    if (Engine::UI::Text* t = message.Get())
        t->SetText(text);
}

void PathHint::Update() {
    PathPuzzle* p = puzzle.Get();
    if (!p)
        return;
    // A level reached with the arrows is checked like one opened from a screen.
    if (p->CurrentLevelIndex() != m_levelIndex) {
        LevelStarted();
        return;
    }
    // A changed line makes a hint on its way (or shown) stale.
    if (p->Path().size() != m_pathLength) {
        m_pathLength = p->Path().size();
        ++m_generation;
        if (m_marked != Int2{-1, -1}) {
            m_marked = {-1, -1};
            Say("");
            if (GameBoard* board = p->gameBoard.Get(); board && !p->IsGameComplete()) {
                board->ClearHighlights();
                p->RepaintPath();
            }
        }
    }
}

// The flag is lowered first so that a task already scheduled does nothing. The join then keeps
// this object in place until the worker has stopped using it.
void PathHint::OnDestroy() {
    *m_alive = false;
    WaitForSearch();
}

} // namespace Tolvane
