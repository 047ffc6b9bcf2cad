#pragma once
// GamePieceSlot: one place of the piece tray below the board. Deals itself a random piece of the
// current game mode, slides it into view, hands it to the puzzle when the pointer presses the
// place's collider, makes it follow the pointer while dragged, and slides it back when asked.

#include "blockpuzzle/GamePiece.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Types.h"
#include "framework/GameMode.h"

namespace Tolvane {

class Puzzle;
class GameBoard;

class GamePieceSlot : public Engine::Component {
public:
    Engine::Handle<Puzzle> puzzle;       // receives the picked-up piece
    Engine::Handle<GameBoard> gameBoard; // the board the piece is dragged over
    Engine::TemplateRef pieceTemplate;   // carries a GamePiece
    Engine::Handle<GamePiece> gamePiece; // the piece on offer, or null
    Engine::Vec2 slotSize{0.0f};         // the place's size in its local units
    float pieceScale = 0.5f;             // local scale of a resting piece

    // Reads the current game mode once; a mode chosen later does not reach this place.
    void Awake() override;

    // True when there is no piece or its object has been destroyed (e.g. just placed on the board).
    bool Empty() const { return !gamePiece; }
    // Deals a new random piece of the game mode if the place is empty; it rises from two units
    // below into its resting position in 0.5 s.
    void GenerateRandom();
    // Deals this piece in this colour into the place, replacing any piece on offer (a resumed game).
    void Deal(const GamePieceDefinition& definition, const Engine::Rgba& color);
    // Slides the piece back to its resting position in 0.25 s, at piece scale.
    void ReturnToSlot();
    // The resting local position: the centre of the piece's block grid on the place's origin.
    Engine::Vec3 CenterGamePiece(const GamePiece& piece) const;
    // Destroys the piece on offer, if any.
    void Cleanup();

    // Pick-up ("pickup" sound, scale 1, hand to the puzzle, single-place hint) and drag.
    void OnPointerDown() override;
    void OnPointerDrag() override;

    const GameMode* Mode() const { return m_gameMode; }

    // World units a piece under a finger rides above the touch point, so the finger does not hide
    // the cells it would fill.
    float touchLift = 2.0f;

private:
    void Place(const GamePieceDefinition& definition, const Engine::Rgba* color);

    const GameMode* m_gameMode = nullptr;
    Engine::Vec2 m_grabOffset{0.0f}; // piece origin minus pointer, at drag scale
};

} // namespace Tolvane
