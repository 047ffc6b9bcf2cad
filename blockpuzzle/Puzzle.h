#pragma once
// Puzzle: runs one block-puzzle game on a generated board with pieces dealt from the tray. While
// enabled it follows the pointer service: dragging highlights where the selected piece would go (or
// the only place it fits), a release places it, scores it, clears full rows and columns with a
// staggered particle effect, refills an empty tray and dims pieces that fit nowhere — or sends the
// piece back. Each enable starts a new game (score 0, old blocks thrown off, a fresh tray).
//
// The game is over when, after a drop, every tray place that holds a piece holds one that fits
// nowhere on the board; only then do the end-of-game steps run ("current.points", the points
// widget, the tray cleared, the "gameover" panel).

#include "blockpuzzle/GameBoard.h"
#include "blockpuzzle/GamePiece.h"
#include "blockpuzzle/GamePieceSlot.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Signal.h"
#include "engine/core/Types.h"

#include <string_view>
#include <vector>

namespace Tolvane {

class Puzzle : public Engine::Component {
public:
    static constexpr const char* SCORE_KEY = "score";
    static constexpr const char* CURRENT_POINTS_KEY = "current.points";
    static constexpr const char* GAMEOVER_PANEL = "gameover";
    static constexpr float BLOCK_DESTROY_INTERVAL = 0.05f; // seconds between two dissolving blocks

    Engine::Handle<GameBoard> gameBoard;                       // generated before the controller is enabled
    std::vector<Engine::Handle<GamePieceSlot>> gamePieceSlots; // the tray places, in tray order
    Engine::Handle<Engine::SceneObject> currentPointsWidget;   // shown at the end of a game
    Engine::Handle<Engine::SceneObject> particleTarget;        // where score particles fly to
    // Carries a sprite renderer, a dynamic Rigidbody2D and a DelayedMoveToTransform.
    Engine::TemplateRef particleTemplate;
    Engine::Handle<Engine::SceneObject> onFireEffect; // shown when one drop completes two or more lines
    // After a drop that completes lines: how many rows and columns it cleared.
    Engine::Signal<int> linesClearedEvent;

    // The piece being dragged, or null; the tray place sets it when the player picks a piece up.
    GamePiece* Selected() const { return m_selectedPiece.Get(); }
    void SetSelected(GamePiece* piece) { m_selectedPiece = piece; }

    // Dims every offered piece that fits nowhere on the board and restores the others.
    void ValidateSlots();
    // Destroys the pieces on offer.
    void CleanupSlots();
    // Ends the game at once, as when no piece fits (a timed game's clock has run out); a piece
    // being dragged is dropped nowhere. Nothing happens once the game has ended.
    void TimeUp();
    bool Ended() const { return m_ended; }

    // The cell a dragged piece would fill from its cell (0, 0), under the piece's own position
    // (the pointer plus where the piece was grabbed); (-1, -1) off the board.
    Engine::Int2 DropCell(const GamePiece& piece) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    using BlockList = std::vector<Engine::Handle<Engine::SceneObject>>;

    void OnMouseDown(int button);
    void OnMouseUp(int button);
    void OnMouseMove(Engine::Vec3 position);
    void Drop(GamePiece& piece, Engine::Int2 pos);
    void EndGame(int points);

    void BuildPieces();
    bool AllSlotsEmpty() const;
    // True when no offered piece fits anywhere, as ValidateSlots has just found.
    bool NoOfferedPieceFits() const;
    void OnCompleteHorizontal(const std::vector<int>& rows, BlockList& blocks);
    void OnCompleteVertical(const std::vector<int>& columns, BlockList& blocks);
    void ColorizeBlocks(const BlockList& blocks, const Engine::Rgba& color);
    void AddScore(const BlockList& blocks);

    // In PuzzleEffects.cpp.
    void SpawnParticle(const Engine::Vec3& position, const Engine::Rgba& color);
    void DestroyOldBlocksAnimation();
    Engine::Routine DestroyBlocksAnimation(BlockList blocks, Engine::Rgba color);

    static void Play(std::string_view sound);
    static void ResetScore();

    // Whether any block of the dragged piece is over a board cell.
    bool OverBoard(const GamePiece& piece) const;
    void ShowFit(GamePiece& piece, bool fits, bool overBoard);

    Engine::Handle<GamePiece> m_selectedPiece;
    // Cleared blocks still dissolving; a controller that goes away takes them with it, so no block
    // is left behind on a cell that is already free.
    BlockList m_dissolving;
    int m_lastDropPoints = 0; // what the last drop scored, shown when the game ends
    bool m_ended = false;
};

} // namespace Tolvane
