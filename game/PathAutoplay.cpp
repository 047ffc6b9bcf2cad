/*
 * Plays the path puzzle by itself, with at most one step per frame. Update picks the step from the
 * game's state: draw in the puzzle, tap the play button in the main menu, or handle a result
 * screen in any other state. Play solves the level once, then sends the plan cell by cell;
 * PressResultButton reports the level and moves on. m_waitFrames holds everything back while it
 * counts down.
 */
#include "game/PathAutoplay.h"

#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "framework/GameManager.h"
#include "game/BotTaps.h"
#include "game/GameScene.h"
#include "pathpuzzle/PathPuzzle.h"
#include "pathpuzzle/PathSolver.h"

#include <string>

namespace Tolvane {

using BotTaps::TapButton;
using Engine::Int2;
using Engine::ScriptedInput;

namespace {

// Frames a new screen is left alone, so its layout and selection have settled.
constexpr int kSettleFrames = 3;

// The path puzzle of the scene, also while its state's object is inactive.
PathPuzzle* FindPuzzle() {
    GameManager* game = GameManager::Instance();
    return game ? game->GetSceneObject()->GetComponentInChildren<PathPuzzle>(true) : nullptr;
}

} // namespace

void PathAutoplay::Update() {
    GameManager* game = GameManager::Instance();
    if (!game || !game->Current())
        return;
    if (m_waitFrames > 0) {
        --m_waitFrames;
        return;
    }
    if (game->IsState(kPathPuzzleState)) {
        Play();
    } else if (game->IsState(kMainMenuState)) {
        // The wait is set just when the tap reports success; otherwise the tap is tried again next
        // frame.
        if (TapButton(GetRuntime(), "PlayPath"))
            m_waitFrames = kSettleFrames;
    } else {
        PressResultButton();
    }
}

void PathAutoplay::Play() {
    PathPuzzle* puzzle = FindPuzzle();
    if (!puzzle || puzzle->IsGameComplete())
        return;
    const int level = puzzle->CurrentLevelIndex();
    // An empty plan also forces a new solve, so a level played twice in a row is drawn again from
    // its start.
    if (level != m_playingLevel || m_plan.empty()) {
        const PathSolveResult solved = SolvePath(puzzle->CurrentLevel());
        if (solved.status != PathSolveStatus::Solved) {
            std::fprintf(output, "autoplay: level %d has no path I can find; stopping\n", level + 1);
            GetRuntime().Quit();
            return;
        }
        m_plan = solved.path;
        m_next = 0;
        m_playingLevel = level;
        m_announced = false;
        ScriptedInput::PointerUp(); // whatever the pointer held before
        m_waitFrames = 1;
        return;
    }
    // One pointer event per frame: a plan of 3 cells gives a press at m_next 0, moves at 1 and 2,
    // and a release from 3 on.
    if (m_next == 0)
        ScriptedInput::PointerDown(CellOnScreen(m_plan[0]));
    else if (m_next < m_plan.size())
        ScriptedInput::PointerMove(CellOnScreen(m_plan[m_next]));
    else
        ScriptedInput::PointerUp();
    ++m_next;
}

void PathAutoplay::PressResultButton() {
    // The first call after a level prints its line and waits; a later call taps the button.
    // Printing comes before the check for the last screen, so the final level is reported before
    // Quit.
    if (!m_announced && m_playingLevel >= 0) {
        const PathPuzzle* puzzle = FindPuzzle();
        const GameBoardDefinition* level =
            puzzle && m_playingLevel < puzzle->LevelCount() ? &puzzle->gameLevels[m_playingLevel] : nullptr;
        if (level)
            std::fprintf(output, "completed level %d (%dx%d, %d cells)\n", m_playingLevel + 1, level->width,
                         level->height, level->blockCount);
        std::fflush(output);
        m_announced = true;
        ++m_completed;
        m_plan.clear();
        ScriptedInput::PointerUp();
        m_waitFrames = kSettleFrames;
        return;
    }
    if (GameManager::Instance()->IsState(kGameCompleteState)) {
        std::fprintf(output, "all levels complete\n");
        std::fflush(output);
        GetRuntime().Quit();
        return;
    }
    if (TapButton(GetRuntime(), "Action"))
        m_waitFrames = kSettleFrames;
}

Engine::Vec2 PathAutoplay::CellOnScreen(Int2 cell) const {
    const PathPuzzle* puzzle = FindPuzzle();
    const Engine::Camera* camera = Engine::Camera::Main();
    if (!puzzle || !camera || !puzzle->gameBoard)
        return {0.0f, 0.0f};
    // Cells lie one local unit apart on the board, so cell (2, 3) is the local point (2, 3, 0).
    const Engine::Vec3 world = puzzle->gameBoard->GetTransform().TransformPoint(
        {static_cast<float>(cell.x), static_cast<float>(cell.y), 0.0f});
    const Engine::Vec3 screen = camera->WorldToScreenPoint(world);
    return {screen.x, screen.y};
}

} // namespace Tolvane
