#include "view/MouseManager.h"

#include "engine/input/Input.h"

#include <glm/geometric.hpp>

namespace Tolvane {

void MouseManager::Update() {
    using Engine::Input;
    if (Input::GetMouseButtonDown(0))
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
