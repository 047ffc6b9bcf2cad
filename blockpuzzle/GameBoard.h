#pragma once
// GameBoard: the grid of cells both puzzles are played on. Generated from a definition: one slot
// object per cell, one world unit apart; fitted to the camera and centred; maps the pointer to the
// cell under it by a physics point query against the slot colliders.

#include "blockpuzzle/GameBoardDefinition.h"
#include "blockpuzzle/GameBoardSlot.h"
#include "blockpuzzle/GamePieceDefinition.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Signal.h"
#include "view/CameraController.h"

#include <string>
#include <vector>

namespace Tolvane {

class GameBoard;
class GamePiece;
class GameBoardGeneratedEvent : public Engine::Signal<GameBoard*> {};

class GameBoard : public Engine::Component {
public:
    Engine::TemplateRef boardTemplate;
    const GameBoardDefinition* gameBoardDefinition = nullptr;
    Engine::Handle<CameraController> cameraController;
    Engine::Int2 margin{0, 0};
    std::vector<Engine::Handle<GameBoardSlot>> m_gameBoardSlots;
    GameBoardGeneratedEvent gameBoardGenerated;

    void Awake() override;

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    const std::vector<Engine::Handle<GameBoardSlot>>& Slots() const { return m_gameBoardSlots; }
    // Null for a hole and for a cell outside the board.
    GameBoardSlot* GetSlot(int x, int y) const;
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < m_width && y < m_height; }
    // The pointer on the board's plane, in world units.
    Engine::Vec2 CursorPosition() const;

    void GenerateBoard(const GameBoardDefinition& definition, bool centerGameBoard);
    void CenterGameBoard(int width, int height, Engine::Int2 margin, Engine::Vec3 offset);
    void Cleanup();

    // The cell under the pointer, or (-1, -1).
    Engine::Int2 GetBoardPosition() const;
    // The cell whose centre is nearest a world point, when that cell is on the board (no physics).
    bool CellAt(Engine::Vec2 world, Engine::Int2& pos) const;
    bool GetBoardPosition(Engine::Int2& pos) const;

    // A hole is never free and setting its look does nothing; a cell outside the board is answered
    // the same way, with a warning naming it.
    bool IsSlotFree(int x, int y) const;
    void HighlightSlot(int x, int y, bool val);
    void HighlightSlot(Engine::Int2 pos, bool val) { HighlightSlot(pos.x, pos.y, val); }
    void SetSlotSpriteState(int x, int y, int index);
    void SetSlotSpriteState(Engine::Int2 pos, int index) { SetSlotSpriteState(pos.x, pos.y, index); }
    void SetSlotSpriteState(Engine::Int2 pos, const std::string& name);
    void SetSlotSpriteState(Engine::Int2 pos, const std::string& name, const Engine::Rgba& color);
    std::string GetSlotSpriteStateName(Engine::Int2 pos) const;
    // Every slot back to its normal look.
    void ClearHighlights();

    static std::string SlotName(int x, int y) { return "b" + std::to_string(x) + "x" + std::to_string(y); }

    // ---- Piece operations and line checks (block puzzle; in GameBoardPieces.cpp) ----
    // A piece at cell pos puts its cell (0, 0) there. A hole of the board is never free: no block
    // goes there and no line through it is full (the block puzzle plays on boards without holes).

    // Whether the piece fits with its cell (0, 0) at pos: inside the board, and a free cell under
    // every block of the piece (gaps of the piece may lie over occupied cells).
    bool CanPlacePiece(const GamePiece& gamePiece, Engine::Int2 pos) const;
    bool CanPlacePiece(const GamePieceDefinition& pieceDefinition, int xpos, int ypos) const;
    // Moves the piece's blocks into the slots under them and destroys the piece. Does not test: the
    // caller has checked CanPlacePiece.
    void PlacePiece(GamePiece& gamePiece, Engine::Int2 pos);
    // Highlights / paints with a state index the cells under the piece's blocks; nothing when the
    // piece would stick out of the board. Free or not does not matter.
    void HighlightBoard(const GamePiece& gamePiece, Engine::Int2 pos);
    void SetSpriteState(const GamePiece& gamePiece, Engine::Int2 pos, int stateIndex);
    // Searches in column-major order (x outer, y inner): the first fitting cell, or (-1, -1).
    Engine::Int2 GetFirstValidPosition(const GamePiece& piece) const;
    // Fitting cells counted in the same order, returning as soon as the count reaches max (after the
    // first candidate when max <= 0): max 2 tells exactly one place (1) from several (2).
    int CanPlacePieceCount(const GamePiece& piece, int max) const;
    // Whether the piece fits anywhere.
    bool ValidateBoard(const GamePiece& piece) const;
    // Whether row y / column x has no free cell.
    bool CheckHorizontalLine(int y) const;
    bool CheckVerticalLine(int x) const;
    // The full rows / columns in ascending order; empty when none. Ask for both before freeing cells.
    std::vector<int> CheckHorizontalLines() const;
    std::vector<int> CheckVerticalLines() const;
    // ---- end of piece operations ----

protected:
    int m_width = 0;
    int m_height = 0;

private:
    GameBoardSlot* SlotForCall(int x, int y, const char* operation) const;

    Engine::Int2 m_invalidPosition{-1, -1};
    int m_boardLayerMask = 0;
};

} // namespace Tolvane
