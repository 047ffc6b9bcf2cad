/*
 * Runs a round of the block puzzle, from dealing the tray to the game-over panel. Pointer moves
 * preview where the selected piece would land, and a release either sends it back to its tray
 * place or goes on to Drop, which places it, refills an empty tray, clears full lines and adds the
 * points. ValidateSlots records in each offered piece's enabled flag whether it still fits, and
 * the test for the end of the game reads those flags, so they must be renewed after the board
 * changes. A round ends through EndGame, when nothing fits or when time is up.
 */
#include "blockpuzzle/Puzzle.h"

#include "audio/AudioManager.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/PanelManager.h"
#include "scores/Int32Saturation.h"
#include "scores/PlayerStats.h"
#include "scores/ScoreManager.h"
#include "view/MouseManager.h"

#include <algorithm>
#include <utility>

namespace Tolvane {

using Engine::Handle;
using Engine::Int2;
using Engine::SceneObject;

void Puzzle::OnEnable() {
    if (MouseManager* mouse = MouseManager::Instance()) {
        mouse->mouseUpEvent.AddListener(this, &Puzzle::OnMouseUp);
        mouse->mouseDownEvent.AddListener(this, &Puzzle::OnMouseDown);
        mouse->mouseMoveEvent.AddListener(this, &Puzzle::OnMouseMove);
    }
    ResetScore();
    DestroyOldBlocksAnimation();
    BuildPieces();
}

void Puzzle::OnDisable() {
    // At scene unload the pointer service may already be gone; the tray is cleaned up regardless.
    if (MouseManager* mouse = MouseManager::Instance()) {
        mouse->mouseUpEvent.RemoveListener(this, &Puzzle::OnMouseUp);
        mouse->mouseDownEvent.RemoveListener(this, &Puzzle::OnMouseDown);
        mouse->mouseMoveEvent.RemoveListener(this, &Puzzle::OnMouseMove);
    }
    CleanupSlots();
    // The blocks of cleared lines have been taken off their cells, so this list is used to find
    // those whose animation has not finished. A handle whose object is already gone gives null and
    // is passed over.
    for (const auto& block : m_dissolving)
        if (SceneObject* b = block.Get())
            GetRuntime().Destroy(b);
    m_dissolving.clear();
}

// Looks up the cell under the piece's origin, its bottom-left grid corner. Without a board the
// result stays {-1, -1}.
Engine::Int2 Puzzle::DropCell(const GamePiece& piece) const {
    Int2 cell{-1, -1};
    if (const GameBoard* board = gameBoard.Get()) {
        const Engine::Vec3 at = piece.GetTransform().Position();
        board->CellAt({at.x, at.y}, cell);
    }
    return cell;
}

// True as soon as one block lies over a cell; gaps in the piece do not count. One grid step is one
// world unit, so for a piece at (3.2, 4.1) the block in column 1, row 2 is looked up at (4.2,
// 6.1).
bool Puzzle::OverBoard(const GamePiece& piece) const {
    const GameBoard* board = gameBoard.Get();
    const GamePieceDefinition* definition = piece.Definition();
    if (!board || !definition)
        return false;
    const Engine::Vec3 at = piece.GetTransform().Position();
    for (int r = 0; r < definition->height; ++r)
        for (int c = 0; c < definition->width; ++c) {
            Int2 cell;
            if (definition->HasBlock(c, r) &&
                board->CellAt({at.x + static_cast<float>(c), at.y + static_cast<float>(r)}, cell))
                return true;
        }
    return false;
}

void Puzzle::ShowFit(GamePiece& piece, bool fits, bool overBoard) {
    // Over a place where it cannot go the piece turns red; anywhere else it keeps its colour.
    constexpr Engine::Rgba kRefused{1.0f, 0.35f, 0.35f, 0.8f};
    // The call with fits = true and overBoard = false, made after a failed drop, takes this path
    // to give the piece its own colour back.
    piece.SetBlockColor(overBoard && !fits ? kRefused : piece.Color());
    if (!overBoard || fits)
        piece.SetEnabled(piece.Enabled()); // its alpha again
}

void Puzzle::ResetScore() {
    // A new game starts from 0; the score service counts its label down to it.
    if (ScoreManager* scores = ScoreManager::Instance())
        scores->SetScore(0);
    else
        PlayerStats::SetInt(SCORE_KEY, 0);
}

void Puzzle::Play(std::string_view sound) {
    if (AudioManager* audio = AudioManager::Instance())
        audio->play(sound);
}

// Must run after each change of the board or the tray, or the enabled flags describe an older
// position. Without a board they are left as they are.
void Puzzle::ValidateSlots() {
    GameBoard* board = gameBoard.Get();
    if (!board)
        return;
    for (const auto& slot : gamePieceSlots)
        if (slot && !slot->Empty()) {
            GamePiece* piece = slot->gamePiece.Get();
            piece->SetEnabled(board->CanPlacePieceCount(*piece, 1) > 0);
        }
}

void Puzzle::CleanupSlots() {
    for (const auto& slot : gamePieceSlots)
        if (slot)
            slot->Cleanup();
}

void Puzzle::BuildPieces() {
    for (const auto& slot : gamePieceSlots)
        if (slot)
            slot->GenerateRandom();
}

// A place that is not set counts as empty, so it cannot hold back the next deal.
bool Puzzle::AllSlotsEmpty() const {
    return std::all_of(gamePieceSlots.begin(), gamePieceSlots.end(),
                       [](const Handle<GamePieceSlot>& slot) { return !slot || slot->Empty(); });
}

// Relies on the flags from the last ValidateSlots. Empty places count as not fitting, so a wholly
// empty tray would also end the game; Drop therefore refills the tray before asking.
bool Puzzle::NoOfferedPieceFits() const {
    return std::all_of(gamePieceSlots.begin(), gamePieceSlots.end(), [](const Handle<GamePieceSlot>& slot) {
        return !slot || slot->Empty() || !slot->gamePiece->Enabled();
    });
}

void Puzzle::OnMouseDown(int /*button*/) {
    // Pick-up is the tray place's own pointer callback.
}

void Puzzle::OnMouseMove(Engine::Vec3 /*position*/) {
    GamePiece* piece = m_selectedPiece.Get();
    GameBoard* board = gameBoard.Get();
    if (!piece || !board)
        return;
    const Int2 pos = DropCell(*piece);
    // The old preview is removed first, because the piece may have moved to a spot where nothing
    // new is drawn.
    board->ClearHighlights();
    ShowFit(*piece, board->CanPlacePiece(*piece, pos), OverBoard(*piece));
    if (board->CanPlacePieceCount(*piece, 2) == 1)
        // The only place the piece fits is shown instead of the cursor position.
        board->SetSpriteState(*piece, board->GetFirstValidPosition(*piece), 2);
    else if (board->CanPlacePiece(*piece, pos))
        board->HighlightBoard(*piece, pos);
}

void Puzzle::OnMouseUp(int /*button*/) {
    GamePiece* piece = m_selectedPiece.Get();
    GameBoard* board = gameBoard.Get();
    if (!piece || !board)
        return;
    board->ClearHighlights();
    const Int2 pos = DropCell(*piece);
    if (!board->CanPlacePiece(*piece, pos)) {
        ShowFit(*piece, true, false);
        Play("release");
        if (GamePieceSlot* slot = piece->GamePieceSlot())
            slot->ReturnToSlot();
        // Forgetting the piece makes later moves and releases do nothing until another one is
        // picked up.
        m_selectedPiece = nullptr;
        return;
    }
    Drop(*piece, pos);
    m_selectedPiece = nullptr;
}

// Expects a board, a piece with a definition and a position that CanPlacePiece has accepted; none
// of these is tested again here.
void Puzzle::Drop(GamePiece& piece, Int2 pos) {
    GameBoard& board = *gameBoard;
    // Placing destroys the piece: take what the rest of the drop needs first.
    const int basePoints = piece.Definition()->score;
    const Engine::Rgba color = piece.Color();

    board.PlacePiece(piece, pos);
    Play("drop");
    // The running score stops at the int limits: the stored score may come from an old store or a
    // long game, and pieces from a data file.
    PlayerStats::SetInt(SCORE_KEY, SaturatingAdd(PlayerStats::GetInt(SCORE_KEY, 0), basePoints));

    // The piece just placed no longer counts, as its handle is empty once the object is destroyed.
    // New pieces are dealt now but judged at the end, when the full lines are gone.
    if (AllSlotsEmpty()) {
        Play("new blocks");
        BuildPieces();
    }

    // Both lists describe the board before anything is freed.
    const std::vector<int> rows = board.CheckHorizontalLines();
    const std::vector<int> columns = board.CheckVerticalLines();
    BlockList blocks;
    // An upper limit: one full row and one full column on a 10 x 10 board reserve 20 entries,
    // though the shared cell leaves 19 blocks.
    blocks.reserve(rows.size() * static_cast<std::size_t>(board.Width()) +
                   columns.size() * static_cast<std::size_t>(board.Height()));
    if (!rows.empty())
        OnCompleteHorizontal(rows, blocks);
    if (!columns.empty())
        OnCompleteVertical(columns, blocks);
    if (rows.size() + columns.size() >= 2)
        if (SceneObject* fire = onFireEffect.Get())
            fire->SetActive(true);
    ColorizeBlocks(blocks, color);
    AddScore(blocks);
    // A piece worth 3 that completes one row of 10 gives 13 points for this drop. The running
    // score has already received the same amounts in two steps.
    const int points = basePoints + static_cast<int>(blocks.size());
    m_lastDropPoints = points;
    if (!blocks.empty()) {
        // Handles of blocks that have finished dissolving are dropped here, so the list does not
        // grow through a long game. The new ones are copied in before `blocks` is moved away
        // below.
        std::erase_if(m_dissolving, [](const Engine::Handle<SceneObject>& b) { return !b; });
        m_dissolving.insert(m_dissolving.end(), blocks.begin(), blocks.end());
        StartRoutine(DestroyBlocksAnimation(std::move(blocks), color));
    }
    if (const int lines = static_cast<int>(rows.size() + columns.size()); lines > 0)
        linesClearedEvent.Invoke(lines);

    // Comes after the lines are cleared, so that a piece which fits only in the freed cells keeps
    // the game going.
    ValidateSlots();
    if (NoOfferedPieceFits())
        EndGame(points);
}

// Does nothing once the game has ended. Otherwise it lets go of a dragged piece before EndGame
// destroys the tray's pieces, and reports the points of the last drop.
void Puzzle::TimeUp() {
    if (m_ended)
        return;
    if (GameBoard* board = gameBoard.Get())
        board->ClearHighlights();
    m_selectedPiece = nullptr;
    EndGame(m_lastDropPoints);
}

void Puzzle::EndGame(int points) {
    m_ended = true;
    PlayerStats::SetInt(CURRENT_POINTS_KEY, points);
    if (SceneObject* widget = currentPointsWidget.Get())
        widget->SetActive(true);
    CleanupSlots();
    if (PanelManager* panels = PanelManager::Instance())
        panels->Open(GAMEOVER_PANEL);
}

namespace {

// Takes the block of a full cell into the list (once) and frees the cell.
void Collect(GameBoardSlot* slot, std::vector<Handle<SceneObject>>& blocks) {
    if (!slot || slot->free)
        return;
    // The block is fetched before the cell is freed below, while the cell still holds it. Freeing
    // is also what makes a second visit, from a crossing line, return at the top.
    SceneObject* block = slot->Block();
    const bool listed = std::any_of(blocks.begin(), blocks.end(),
                                    [block](const Handle<SceneObject>& b) { return b.Get() == block; });
    if (!listed)
        blocks.emplace_back(block);
    slot->Free();
}

} // namespace

void Puzzle::OnCompleteHorizontal(const std::vector<int>& rows, BlockList& blocks) {
    GameBoard& board = *gameBoard;
    for (int row : rows)
        for (int x = 0; x < board.Width(); ++x)
            Collect(board.GetSlot(x, row), blocks);
}

void Puzzle::OnCompleteVertical(const std::vector<int>& columns, BlockList& blocks) {
    // Cells shared with a full row were freed above and are not counted twice.
    GameBoard& board = *gameBoard;
    for (int column : columns)
        for (int y = 0; y < board.Height(); ++y)
            Collect(board.GetSlot(column, y), blocks);
}

void Puzzle::ColorizeBlocks(const BlockList& blocks, const Engine::Rgba& color) {
    for (const auto& block : blocks)
        if (block)
            if (auto* sprite = block->GetComponent<Engine::SpriteRenderer>())
                sprite->SetColor(color);
}

// Adds one point for each block through the saturating sum, so a score at the int limit stays
// there instead of wrapping round.
void Puzzle::AddScore(const BlockList& blocks) {
    for (const auto& block : blocks) {
        if (!block) {
            Engine::Log::Error("BLOCK IS NULL!", this);
            continue;
        }
        PlayerStats::SetInt(SCORE_KEY, SaturatingAdd(PlayerStats::GetInt(SCORE_KEY, 0), 1));
    }
}

} // namespace Tolvane
