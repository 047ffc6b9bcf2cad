/*
 * Builds a piece's block objects from its definition and fades or recolours them as a group.
 * Generate has to come first: until then the size is 0 and GetBlock returns null. The block
 * handles use the same cell layout as the definition's map, so one cell coordinate serves both.
 */
#include "blockpuzzle/GamePiece.h"

#include "blockpuzzle/GamePieceSlot.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/render/SpriteRenderer.h"

namespace Tolvane {

int GamePiece::Width() const {
    return m_gamePieceDefinition ? m_gamePieceDefinition->width : 0;
}

int GamePiece::Height() const {
    return m_gamePieceDefinition ? m_gamePieceDefinition->height : 0;
}

Tolvane::GamePieceSlot* GamePiece::GamePieceSlot() const {
    return m_gamePieceSlot.Get();
}

void GamePiece::SetGamePieceSlot(Tolvane::GamePieceSlot* slot) {
    m_gamePieceSlot = slot;
}

void GamePiece::SetEnabled(bool value) {
    m_enabled = value;
    SetBlockAlpha(value ? 1.0f : 0.5f);
}

void GamePiece::Generate(const GamePieceDefinition& definition) {
    // The upper bound of Range is exclusive: a palette of 3 gives an index from 0 to 2.
    Generate(
        definition,
        palette.empty()
            ? definition.GetRandomColor()
            : palette[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(palette.size())))]);
}

void GamePiece::Generate(const GamePieceDefinition& definition, const Engine::Rgba& color) {
    m_gamePieceDefinition = &definition;
    const int width = definition.width;
    const int height = definition.height;
    // Replaces the handles without destroying blocks from an earlier call, so it expects a piece
    // that has none yet. GamePieceSlot calls Generate once on each fresh piece.
    m_blocks.assign(static_cast<std::size_t>(width * height), nullptr);
    m_color = color;
    Engine::Runtime& rt = GetRuntime();
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            if (!definition.HasBlock(x, y))
                continue;
            Engine::SceneObject* block = rt.Instantiate(*pieceTemplate);
            block->GetTransform().SetParent(&GetTransform(), true);
            block->GetTransform().SetLocalPosition({static_cast<float>(x), static_cast<float>(y), 0.0f});
            if (auto* sprite = block->GetComponent<Engine::SpriteRenderer>())
                sprite->SetColor(m_color);
            m_blocks[static_cast<std::size_t>(x + width * y)] = block;
        }
    }
}

Engine::SceneObject* GamePiece::GetBlock(Engine::Int2 position) const {
    // Only the final index is tested. A negative one wraps to a huge value and yields null, but in
    // a piece 3 wide, (3, 0) becomes entry 3, which is cell (0, 1). Callers therefore keep x below
    // the width.
    const std::size_t i = static_cast<std::size_t>(position.x + position.y * Width());
    return i < m_blocks.size() ? m_blocks[i].Get() : nullptr;
}

void GamePiece::SetBlockAlpha(float alpha) {
    for (const auto& block : m_blocks)
        if (block)
            if (auto* sprite = block->GetComponent<Engine::SpriteRenderer>()) {
                Engine::Rgba c = sprite->Color();
                c.a = alpha;
                sprite->SetColor(c);
            }
}

// The given alpha replaces any dimming done by SetEnabled. m_color is not updated, so Color()
// still returns the colour the piece was generated with.
void GamePiece::SetBlockColor(const Engine::Rgba& color) {
    for (const auto& block : m_blocks)
        if (block)
            if (auto* sprite = block->GetComponent<Engine::SpriteRenderer>())
                sprite->SetColor(color);
}

} // namespace Tolvane
