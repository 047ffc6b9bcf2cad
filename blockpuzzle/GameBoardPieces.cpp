// The block puzzle's operations of GameBoard: fitting, placing and painting pieces, searching the
// board for places, and the full-line checks.

#include "blockpuzzle/GameBoard.h"
#include "blockpuzzle/GamePiece.h"
#include "engine/core/Runtime.h"

namespace Tolvane {

using Engine::Int2;

namespace {

// A hole has no slot and so is never a free cell.
bool CellFree(const GameBoard& board, int x, int y) {
    const GameBoardSlot* slot = board.GetSlot(x, y);
    return slot && slot->free;
}

} // namespace

bool GameBoard::CanPlacePiece(const GamePiece& gamePiece, Int2 pos) const {
    const GamePieceDefinition* definition = gamePiece.Definition();
    return definition && CanPlacePiece(*definition, pos.x, pos.y);
}

bool GameBoard::CanPlacePiece(const GamePieceDefinition& pieceDefinition, int xpos, int ypos) const {
    if (ypos < 0 || xpos < 0)
        return false;
    if (xpos + pieceDefinition.width > m_width)
        return false;
    if (ypos + pieceDefinition.height > m_height)
        return false;
    for (int r = 0; r < pieceDefinition.height; ++r)
        for (int c = 0; c < pieceDefinition.width; ++c)
            if (pieceDefinition.HasBlock(c, r) && !CellFree(*this, xpos + c, ypos + r))
                return false;
    return true;
}

void GameBoard::PlacePiece(GamePiece& gamePiece, Int2 pos) {
    if (const GamePieceDefinition* definition = gamePiece.Definition())
        for (int r = 0; r < definition->height; ++r)
            for (int c = 0; c < definition->width; ++c)
                if (definition->HasBlock(c, r))
                    if (GameBoardSlot* slot = GetSlot(pos.x + c, pos.y + r))
                        slot->SetBlock(gamePiece.GetBlock({c, r}));
    // The blocks are children of their slots now and survive the piece.
    GetRuntime().Destroy(gamePiece.GetSceneObject());
}

namespace {

// Calls paint(x, y) for every board cell under a block of the piece at pos; nothing when the piece
// would stick out of the board. Holes are skipped.
template <typename Paint>
void ForEachCellUnder(GameBoard& board, const GamePiece& piece, Int2 pos, Paint paint) {
    const GamePieceDefinition* definition = piece.Definition();
    if (!definition)
        return;
    if (pos.x < 0 || pos.y < 0 || pos.x + definition->width > board.Width() ||
        pos.y + definition->height > board.Height())
        return;
    for (int r = 0; r < definition->height; ++r)
        for (int c = 0; c < definition->width; ++c)
            if (definition->HasBlock(c, r) && board.GetSlot(pos.x + c, pos.y + r))
                paint(pos.x + c, pos.y + r);
}

} // namespace

void GameBoard::HighlightBoard(const GamePiece& gamePiece, Int2 pos) {
    ForEachCellUnder(*this, gamePiece, pos, [this](int x, int y) { HighlightSlot(x, y, true); });
}

void GameBoard::SetSpriteState(const GamePiece& gamePiece, Int2 pos, int stateIndex) {
    ForEachCellUnder(*this, gamePiece, pos,
                     [this, stateIndex](int x, int y) { SetSlotSpriteState(x, y, stateIndex); });
}

Int2 GameBoard::GetFirstValidPosition(const GamePiece& piece) const {
    if (const GamePieceDefinition* definition = piece.Definition())
        for (int x = 0; x < m_width; ++x)
            for (int y = 0; y < m_height; ++y)
                if (CanPlacePiece(*definition, x, y))
                    return {x, y};
    return m_invalidPosition;
}

int GameBoard::CanPlacePieceCount(const GamePiece& piece, int max) const {
    const GamePieceDefinition* definition = piece.Definition();
    if (!definition)
        return 0;
    int count = 0;
    for (int x = 0; x < m_width; ++x)
        for (int y = 0; y < m_height; ++y) {
            if (CanPlacePiece(*definition, x, y))
                ++count;
            if (count >= max)
                return count;
        }
    return count;
}

bool GameBoard::ValidateBoard(const GamePiece& piece) const {
    return CanPlacePieceCount(piece, 1) > 0;
}

// A line through a hole is never full, so the cells a caller clears always have slots.
bool GameBoard::CheckHorizontalLine(int y) const {
    for (int x = 0; x < m_width; ++x) {
        const GameBoardSlot* slot = GetSlot(x, y);
        if (!slot || slot->free)
            return false;
    }
    return true;
}

bool GameBoard::CheckVerticalLine(int x) const {
    for (int y = 0; y < m_height; ++y) {
        const GameBoardSlot* slot = GetSlot(x, y);
        if (!slot || slot->free)
            return false;
    }
    return true;
}

std::vector<int> GameBoard::CheckHorizontalLines() const {
    std::vector<int> rows;
    for (int y = 0; y < m_height; ++y)
        if (CheckHorizontalLine(y))
            rows.push_back(y);
    return rows;
}

std::vector<int> GameBoard::CheckVerticalLines() const {
    std::vector<int> columns;
    for (int x = 0; x < m_width; ++x)
        if (CheckVerticalLine(x))
            columns.push_back(x);
    return columns;
}

} // namespace Tolvane
