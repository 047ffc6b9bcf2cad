#pragma once
// IntroGameboard: the living board behind the title and menu. When enabled it generates its intro
// board, then a short line of connection tiles (at most four cells) crawls over the board by itself,
// one cell every tenth of a second in a random free direction, strong at its head and faint at its
// tail; when it is stuck it starts again at a random cell in a new colour. A restart that draws a hole
// of the board draws again, so the line always starts on a cell.

#include "blockpuzzle/GameBoard.h"
#include "blockpuzzle/GameBoardDefinition.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "view/SpriteBackground.h"

#include <vector>

namespace Tolvane {

class IntroGameboard : public Engine::Component {
public:
    static constexpr int kMaxLength = 4;
    static constexpr float kStepSeconds = 0.1f;

    Engine::Handle<GameBoard> gameBoard;
    const GameBoardDefinition* introGameBoard = nullptr; // outlives the scene
    Engine::Handle<SpriteBackground> spriteBackground;   // may be absent
    std::vector<Engine::Rgba> colors;                    // at least one
    bool holdStill = false;  // the line stays where it is (the board, music and background as they are)
    bool decorative = false; // steps on the runtime's decoration beat and rests with it (no input a while)

    // The line, tail first, head last.
    const std::vector<Engine::Int2>& Line() const { return m_selected; }
    const Engine::Rgba& HeadColor() const { return m_start; }

    void OnEnable() override;
    void Update() override;

private:
    void ResetPos();
    void Move();
    void UpdateTextures();
    void UpdateTexture(int index);

    Engine::Int2 m_pos{0, 0};
    std::vector<Engine::Int2> m_selected;
    Engine::Rgba m_start{1.0f, 0.0f, 0.0f, 1.0f};
    Engine::Rgba m_end{1.0f, 0.0f, 0.0f, 0.15f};
    float m_dt = 0.0f;
};

} // namespace Tolvane
