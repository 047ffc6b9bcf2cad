#pragma once
// PuzzleEffect: a slowly moving colour gradient over the board's cell backgrounds. A point tours the
// board from corner to corner, one 4-second leg at a time; each cell is blended from startColor to
// endColor by how far it lies from the top-right corner compared with the point. Bound to the
// board's generated signal, which hands it the board's size and cells.

#include "blockpuzzle/GameBoard.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"

#include <vector>

namespace Tolvane {

class PuzzleEffect : public Engine::Component {
public:
    Engine::Handle<GameBoard> gameBoard;
    Engine::Rgba m_startColor{1.0f};
    Engine::Rgba m_endColor{1.0f};
    std::vector<Engine::Handle<Engine::SpriteRenderer>> m_spriteRenderers;
    bool decorative = false; // moves on the runtime's decoration beat and rests with it (no input a while)

    // Restarts the tour for the new board: from the lower-left towards the top-right corner.
    void OnGameBoardGenerated(GameBoard* board);
    Engine::Vec2 CurrentPosition() const { return m_currentPosition; }

    void Update() override;

private:
    void ColorCells();

    Engine::Vec2 m_currentPosition{0.0f};
    Engine::Vec2 m_start{0.0f};
    Engine::Vec2 m_end{0.0f};
    std::vector<Engine::Vec2> m_corners; // empty until a board is announced
    float m_dt = 0.0f;
    float m_duration = 4.0f;
    Engine::Vec2 m_boardSize{0.0f};
};

} // namespace Tolvane
