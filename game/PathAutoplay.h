#pragma once
// PathAutoplay: a player bot for the path puzzle. It solves each level it is shown and draws the
// solution with scripted pointer presses and drags, through the same input path a person's mouse
// takes; on the result screens it presses the button that goes on. One line per completed level.

#include "engine/core/Component.h"
#include "engine/core/Types.h"

#include <cstdio>
#include <vector>

namespace Tolvane {

class PathAutoplay : public Engine::Component {
public:
    // Where the lines go (stdout by default).
    std::FILE* output = stdout;

    void Update() override;

    int LevelsCompleted() const { return m_completed; }

private:
    void Play();
    void PressResultButton();
    Engine::Vec2 CellOnScreen(Engine::Int2 cell) const;

    std::vector<Engine::Int2> m_plan; // the solution being drawn, start first
    std::size_t m_next = 0;           // the next plan step to send
    int m_playingLevel = -1;          // level index the plan is for
    int m_completed = 0;
    int m_waitFrames = 0; // frames to let a screen settle before acting on it
    bool m_announced = false;
};

} // namespace Tolvane
