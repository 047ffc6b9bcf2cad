#pragma once
// TutorialCoach: moves the block puzzle's tutorial on when the player does what a step asks, instead
// of a button per step: step 0 ("drag a piece") passes when blocks land on the board, step 1 ("fill a
// line") when a line is cleared, the last step after a few seconds or the next drop.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Tolvane {

class GameBoard;
class TutorialPanel;

class TutorialCoach : public Engine::Component {
public:
    Engine::Handle<GameBoard> board;
    Engine::Handle<TutorialPanel> tutorial;
    float lastStepSeconds = 4.0f;

    void OnEnable() override;
    void Update() override;

private:
    int Occupied() const;

    int m_step = -1;
    int m_occupied = 0;
    float m_shown = 0.0f;
};

} // namespace Tolvane
