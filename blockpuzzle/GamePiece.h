#pragma once
// GamePiece: a block-puzzle piece on the tray or under the pointer, built from a definition as one
// child block object per nonzero map cell. Its origin is the centre of its cell (0, 0), one unit per
// cell at piece scale 1. The board takes the blocks when the piece is placed.

#include "blockpuzzle/GamePieceDefinition.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Types.h"

#include <vector>

namespace Tolvane {

class GamePieceSlot;

class GamePiece : public Engine::Component {
public:
    // The template of one block; it must carry a sprite renderer.
    Engine::TemplateRef pieceTemplate;
    // When not empty, Generate deals the piece one of these colours instead of its definition's.
    std::vector<Engine::Rgba> palette;

    // Null until Generate.
    const GamePieceDefinition* Definition() const { return m_gamePieceDefinition; }
    // The definition's size; 0 until Generate.
    int Width() const;
    int Height() const;
    Engine::Rgba Color() const { return m_color; }

    // The tray place that owns the piece, or null.
    Tolvane::GamePieceSlot* GamePieceSlot() const;
    void SetGamePieceSlot(Tolvane::GamePieceSlot* slot);

    // Whether the piece fits somewhere on the board, as the puzzle last found. This deliberately
    // hides the component's own enabled flag (still reachable as Component::Enabled/SetEnabled):
    // writing it only dims the blocks (alpha 0.5) or restores them (alpha 1); a dimmed piece can
    // still be picked up and dragged.
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool value);

    // Builds the blocks: a random colour of the definition, one block per nonzero cell, parented to
    // the piece at local (x, y, 0), stored at x + y * width.
    void Generate(const GamePieceDefinition& gamePieceDefinition);
    // The same in a given colour (a saved game dealt again).
    void Generate(const GamePieceDefinition& gamePieceDefinition, const Engine::Rgba& color);
    // The block at a piece cell; null at a gap, once the block is destroyed, or before Generate.
    Engine::SceneObject* GetBlock(Engine::Int2 position) const;
    // Every block keeps its red, green and blue and takes this alpha.
    void SetBlockAlpha(float alpha);
    // Every block takes this colour.
    void SetBlockColor(const Engine::Rgba& color);

private:
    const GamePieceDefinition* m_gamePieceDefinition = nullptr; // assets outlive the scene
    std::vector<Engine::Handle<Engine::SceneObject>> m_blocks;  // width * height, null at gaps
    bool m_enabled = true;
    Engine::Rgba m_color = Engine::Colors::White;
    Engine::Handle<Tolvane::GamePieceSlot> m_gamePieceSlot;
};

} // namespace Tolvane
