#pragma once
// Pointer presses on 2D colliders. Runs after the UI (Order 50): a press that the UI did not capture
// goes to the topmost collider under the pointer (through Camera::Main(); every layer but
// "Ignore Raycast"; topmost = nearest the camera along its forward axis, ties to the last in
// hierarchy order). That object's components get OnPointerDown, then OnPointerDrag every frame the
// button stays held (wherever the pointer is), then OnPointerUp on release. A destroyed object
// simply gets nothing more. Made and registered by InputSystem.

#include "engine/core/Object.h"
#include "engine/core/Subsystem.h"
#include "engine/core/Types.h"

#include <vector>

namespace Engine {

class Collider2D;
class Component;
class InputSystem;
class SceneObject;

class ColliderPointerEvents : public Subsystem {
public:
    explicit ColliderPointerEvents(InputSystem& input) : m_input(input) {}

    int Order() const override { return 50; }
    void Input() override;
    void SceneUnloading() override;

    // The object pressed and not yet released, or null.
    SceneObject* PressedObject() const;
    // The topmost collider under a screen point, as a press would find it.
    Collider2D* TopmostAt(const Vec2& screenPos);

private:
    void Send(void (Component::*callback)());

    InputSystem& m_input;
    Handle<SceneObject> m_target;
    bool m_pressed = false;
    std::vector<Collider2D*> m_hits;
};

} // namespace Engine
