#pragma once
// MouseManager: the puzzles' single source of pointer events. Every frame it turns primary-button
// presses and releases and pointer moves into three signals, in the order down, up, move.

#include "engine/core/Signal.h"
#include "engine/core/Types.h"
#include "framework/Manager.h"

#include <limits>

namespace Tolvane {

class MouseButtonEvent : public Engine::Signal<int> {};
class MouseMoveEvent : public Engine::Signal<Engine::Vec3> {};

class MouseManager : public Manager<MouseManager> {
public:
    MouseButtonEvent mouseDownEvent;
    MouseButtonEvent mouseUpEvent;
    MouseMoveEvent mouseMoveEvent;

    void Update() override;

private:
    // Infinite, so the first frame always announces a move.
    Engine::Vec3 m_mousePosition{-std::numeric_limits<float>::infinity()};
};

} // namespace Tolvane
