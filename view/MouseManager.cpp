#include "view/MouseManager.h"

#include "engine/input/Input.h"

#include <glm/geometric.hpp>

namespace Tolvane {

void MouseManager::Update() {
    using Engine::Input;
    // A press the UI took (a button, or anything while a box is open) is not a press on the board:
    // a click that opens a screen must not also draw on it.
    if (Input::GetMouseButtonDown(0) && !Input::PointerCapturedByUI())
        mouseDownEvent.Invoke(0);
    if (Input::GetMouseButtonUp(0))
        mouseUpEvent.Invoke(0);
    const Engine::Vec3 p = Input::MousePosition();
    const Engine::Vec3 d = p - m_mousePosition;
    // The infinite start value gives NaN or infinity here, which must count as a move.
    const float squared = glm::dot(d, d);
    if (!(squared < 1e-10f)) {
        m_mousePosition = p;
        mouseMoveEvent.Invoke(p);
    }
}

} // namespace Tolvane
