/*
 * Moves a point from corner to corner of the board and tints the cell backgrounds by its position.
 * The board's signal fills the corner list and the renderer handles, and until then Update has
 * nothing to colour. Each Update advances the point, recolours the cells and, once a leg is over,
 * draws the next corner.
 */
#include "blockpuzzle/PuzzleEffect.h"

#include "animation/AnimationStep.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

#include <glm/geometric.hpp>

namespace Tolvane {

using Engine::Vec2;

void PuzzleEffect::OnGameBoardGenerated(GameBoard* board) {
    if (!board)
        return;
    const Vec2 size{static_cast<float>(board->Width()), static_cast<float>(board->Height())};
    m_dt = 0.0f;
    m_start = {0.0f, 0.0f};
    m_end = size;
    m_boardSize = size;
    m_corners = {{0.0f, 0.0f}, {size.x, 0.0f}, size, {0.0f, size.y}};
    m_spriteRenderers.clear();
    for (const auto& slot : board->Slots())
        if (GameBoardSlot* s = slot.Get())
            m_spriteRenderers.push_back(s->background);
}

void PuzzleEffect::Update() {
    // As decoration the gradient moves on the runtime's shared beat and rests with it.
    float dt = 0.0f;
    if (!AnimationStep(*this, decorative, dt))
        return;
    m_dt += dt;
    const float t = m_duration > 0.0f ? m_dt / m_duration : 1.0f;
    m_currentPosition = Engine::LerpV(m_start, m_end, t);
    ColorCells();
    if (m_dt > m_duration) {
        // The next leg starts at the corner just reached. The draw can pick that same corner, and
        // the point then rests there for a whole leg.
        m_start = m_end;
        if (!m_corners.empty())
            m_end = m_corners[static_cast<std::size_t>(Engine::Random::Range(0, 4))];
        m_dt = 0.0f;
    }
}

void PuzzleEffect::ColorCells() {
    const float d = glm::distance(m_boardSize, m_currentPosition);
    for (const auto& handle : m_spriteRenderers) {
        Engine::SpriteRenderer* renderer = handle.Get();
        if (!renderer)
            continue;
        const Engine::Vec3 local = renderer->GetTransform().LocalPosition();
        // On an 8 by 8 board with the point at (4, 4), d is about 5.66; a cell at (0, 0) has a
        // reach of about 11.31, so t is 0.5.
        const float reach = glm::distance(m_boardSize, Vec2{local.x, local.y});
        // A cell on the corner itself is nearer than any point but the corner.
        const float t = reach > 0.0f ? d / reach : (d > 0.0f ? 1.0f : 0.0f);
        renderer->SetColor(Engine::LerpV(m_startColor, m_endColor, t));
    }
}

} // namespace Tolvane
