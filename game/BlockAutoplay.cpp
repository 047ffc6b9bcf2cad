/*
 * Plays the block game by itself, one small action a frame. Update waits out any pause, then acts
 * on the current game state: it taps through the menus, lets HandlePanels deal with an open panel,
 * and otherwise hands the frame to Play. Play either advances the drag under way or searches every
 * legal placement, scored by Value, and starts a new drag. m_step and m_waitFrames carry the
 * sequence from one frame to the next, so no method blocks.
 */
#include "game/BlockAutoplay.h"

#include "animation/tween/AnimationController.h"
#include "blockpuzzle/GameBoard.h"
#include "blockpuzzle/GamePiece.h"
#include "blockpuzzle/GamePieceSlot.h"
#include "blockpuzzle/MoveTo.h"
#include "blockpuzzle/Puzzle.h"
#include "engine/input/ScriptedInput.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "framework/GameManager.h"
#include "framework/PanelManager.h"
#include "game/BotTaps.h"
#include "game/GameScene.h"
#include "scores/SocialManager.h"

#include <vector>

namespace Tolvane {

using BotTaps::TapButton;
using Engine::Int2;
using Engine::ScriptedInput;
using Engine::Vec2;
using Engine::Vec3;

namespace {

// Frames a new screen is left alone before the bot acts on it.
constexpr int kSettleFrames = 20;
// Frames after a drop (new pieces are waited for while they slide in).
constexpr int kDropFrames = 2;
// Frames a drag takes from the tray to the board.
constexpr int kDragSteps = 4;

// A missing manager or a panel it does not find counts as closed, so callers need no null checks.
bool PanelOpen(const char* name) {
    PanelManager* panels = PanelManager::Instance();
    Engine::SceneObject* panel = panels ? panels->Get(name) : nullptr;
    return panel && panel->ActiveSelf();
}

} // namespace

void BlockAutoplay::Update() {
    GameManager* game = GameManager::Instance();
    if (!game || !game->Current())
        return;
    // Counted down only while the manager has a current state; nothing else, not even a drag,
    // moves on during the pause.
    if (m_waitFrames > 0) {
        --m_waitFrames;
        return;
    }
    Engine::Runtime& rt = GetRuntime();
    if (game->IsState(kMainMenuState)) {
        // A failed tap sets no pause, so it is tried again on the next frame.
        if (TapButton(rt, "PlayBlock"))
            m_waitFrames = kSettleFrames / 4;
        return;
    }
    if (game->IsState(kModeSelectState)) {
        // The first mode in the list.
        if (game->gameModes.empty() || !TapButton(rt, game->gameModes.front()->name))
            return;
        m_waitFrames = kSettleFrames;
        return;
    }
    // The order matters: panels are looked at only inside the block game, and a true result means
    // a panel has used up this frame, so no piece is dragged beneath it.
    if (!game->IsState(kBlockPuzzleState) || HandlePanels())
        return;
    if (Puzzle* puzzle = game->GetSceneObject()->GetComponentInChildren<Puzzle>())
        Play(*puzzle);
}

// Returns true while one of the known panels is open, whether or not its button could be tapped.
// The game-over panel is tested last, so any other open panel is dealt with before it.
bool BlockAutoplay::HandlePanels() {
    Engine::Runtime& rt = GetRuntime();
    if (PanelOpen("tutorial")) {
        TapButton(rt, "TutorialSkip");
        m_waitFrames = 2;
        return true;
    }
    // A level gained or the board looked at: back to the game.
    if (PanelOpen("unlocked")) {
        // Read first, then go on.
        if (m_unlockedFrames++ < kSettleFrames)
            return true;
        m_unlockedFrames = 0;
        TapButton(rt, "UnlockedContinue");
        m_waitFrames = 2;
        return true;
    }
    if (PanelOpen("leaderboard")) {
        TapButton(rt, "LeaderboardClose");
        m_waitFrames = 2;
        return true;
    }
    if (PanelOpen("options")) {
        TapButton(rt, "Close");
        m_waitFrames = 2;
        return true;
    }
    if (PanelOpen(Puzzle::GAMEOVER_PANEL)) {
        // The panel stays open over many frames, so m_reported limits the count and the printed
        // line to one per game; it is cleared only once the tap on PlayAgain succeeds.
        if (!m_reported) {
            GameManager* game = GameManager::Instance();
            const int score = Engine::Prefs::GetInt(GameManager::CURRENT_SCORE_KEY, 0);
            std::int64_t best = score;
            std::string mode = "?";
            if (game && game->Mode()) {
                mode = game->Mode()->displayName;
                if (SocialManager* social = SocialManager::Instance())
                    best = social->GetHighScore(game->Mode()->profile.LeaderboardId());
            }
            ++m_games;
            std::fprintf(output, "game over: score %d, best %lld (%s)\n", score, static_cast<long long>(best),
                         mode.c_str());
            // Flushed at once so that a reader of a redirected output sees each result as the game
            // ends.
            std::fflush(output);
            m_reported = true;
            m_waitFrames = kSettleFrames / 4;
            return true;
        }
        // Like a person, it watches the level bar catch up before playing on.
        for (const auto* bar : rt.FindObjectsOfType<SimpleTween::AnimationController>())
            if (bar->IsActiveAndEnabled() && bar->IsPlaying())
                return true;
        if (TapButton(rt, "PlayAgain")) {
            m_reported = false;
            m_waitFrames = kSettleFrames;
        }
        return true;
    }
    return false;
}

// Runs as a small state machine on m_step: -1 searches and presses, 0 to 3 move the pointer, 4
// releases it. A whole drop therefore takes six calls, each on its own frame.
void BlockAutoplay::Play(Puzzle& puzzle) {
    if (m_step >= 0) {
        // The drag in progress: down on the tray place, a few moves, up over the board.
        if (m_step < kDragSteps) {
            // With four steps t is 0.25, 0.5, 0.75 and 1, so the last move already rests on the
            // target before the release.
            const float t = static_cast<float>(m_step + 1) / static_cast<float>(kDragSteps);
            ScriptedInput::PointerMove(m_from + (m_to - m_from) * t);
            ++m_step;
        } else {
            ScriptedInput::PointerUp(m_to);
            m_step = -1;
            m_waitFrames = kDropFrames;
        }
        return;
    }
    GameBoard* board = puzzle.gameBoard.Get();
    if (!board)
        return;
    GamePieceSlot* bestSlot = nullptr;
    Int2 bestPos{-1, -1};
    // Value is never negative, so -1 lets the first legal placement win whatever its value.
    int bestValue = -1;
    for (const auto& handle : puzzle.gamePieceSlots) {
        GamePieceSlot* slot = handle.Get();
        if (!slot || slot->Empty())
            continue;
        GamePiece* piece = slot->gamePiece.Get();
        // One sliding piece puts off the whole search, so the choice is made among all the pieces
        // of the tray and not just those that arrived first.
        if (piece->GetComponent<MoveTo>())
            return; // still sliding into its place
        if (!piece->Enabled())
            continue;
        for (int x = 0; x < board->Width(); ++x)
            for (int y = 0; y < board->Height(); ++y)
                if (board->CanPlacePiece(*piece, {x, y})) {
                    const int value = Value(*board, *piece, {x, y});
                    // The strict comparison keeps the first of equal placements: the earlier tray
                    // place, then the lower x, then the lower y.
                    if (value > bestValue) {
                        bestValue = value;
                        bestSlot = slot;
                        bestPos = {x, y};
                    }
                }
    }
    if (!bestSlot)
        return; // the game is ending
    const Vec3 cell = board->GetTransform().TransformPoint(
        {static_cast<float>(bestPos.x), static_cast<float>(bestPos.y), 0.0f});
    // Taken at its cell (0, 0), which then lands on the chosen cell.
    m_from = WorldToScreen(bestSlot->gamePiece->GetTransform().Position());
    m_to = WorldToScreen(cell);
    ScriptedInput::PointerDown(m_from);
    m_step = 0;
}

// Tries the placement on a scratch copy of the board and leaves the real one alone. The caller
// must have checked with CanPlacePiece, because the piece's cells are written without a bounds
// test.
int BlockAutoplay::Value(const GameBoard& board, const GamePiece& piece, Int2 pos) {
    const int w = board.Width();
    const int h = board.Height();
    std::vector<char>& full = m_full;
    full.assign(static_cast<std::size_t>(w * h), 0);
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y)
            full[static_cast<std::size_t>(x + y * w)] = board.IsSlotFree(x, y) ? 0 : 1;
    const GamePieceDefinition& def = *piece.Definition();
    int touching = 0;
    // The piece's cells are marked 2 to tell them from blocks already there (1); both count as
    // filled below.
    for (int px = 0; px < def.width; ++px)
        for (int py = 0; py < def.height; ++py)
            if (def.HasBlock(px, py))
                full[static_cast<std::size_t>(pos.x + px + (pos.y + py) * w)] = 2;
    // Outside the board counts as occupied, which favours walls and corners. The bounds tests come
    // first and guard the index into full.
    auto occupied = [&](int x, int y) { return x < 0 || y < 0 || x >= w || y >= h || full[x + y * w] != 0; };
    // Counts sides, and the piece's own neighbouring cells count too. A flat piece of two cells in
    // the corner of an empty wide board gives 3 for the corner cell and 2 for the other, 5 in all.
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y)
            if (full[static_cast<std::size_t>(x + y * w)] == 2)
                touching += (occupied(x - 1, y) ? 1 : 0) + (occupied(x + 1, y) ? 1 : 0) +
                            (occupied(x, y - 1) ? 1 : 0) + (occupied(x, y + 1) ? 1 : 0);
    int lines = 0;
    for (int y = 0; y < h; ++y) {
        bool row = true;
        for (int x = 0; x < w && row; ++x)
            row = full[static_cast<std::size_t>(x + y * w)] != 0;
        lines += row ? 1 : 0;
    }
    for (int x = 0; x < w; ++x) {
        bool column = true;
        for (int y = 0; y < h && column; ++y)
            column = full[static_cast<std::size_t>(x + y * w)] != 0;
        lines += column ? 1 : 0;
    }
    // The weight puts lines first: one line with 4 touching sides gives 1004, ahead of no line
    // with 12.
    return lines * 1000 + touching;
}

Vec2 BlockAutoplay::WorldToScreen(Vec3 world) const {
    const Engine::Camera* camera = Engine::Camera::Main();
    if (!camera)
        return {0.0f, 0.0f};
    const Vec3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
}

} // namespace Tolvane
