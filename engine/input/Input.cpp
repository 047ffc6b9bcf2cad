/*
 * Static front for the current InputSystem, letting callers read input without holding a reference
 * to it. Each call looks the system up again through System and forwards its arguments unchanged.
 * With no current system, queries return a neutral value (false, zero or an empty list) and the
 * setter does nothing, so callers need no null check of their own.
 */
#include "engine/input/Input.h"

#include "engine/input/InputSystem.h"

namespace Engine {

// Not cached, so a replaced or removed system is noticed on the next call. The result may be null.
InputSystem* Input::System() {
    return InputSystem::Current();
}

// Without a system this is (0, 0, 0), which a caller cannot tell from a real pointer position with
// those coordinates.
Vec3 Input::MousePosition() {
    const InputSystem* s = System();
    return s ? s->MousePosition() : Vec3(0.0f);
}
bool Input::GetMouseButton(int b) {
    const InputSystem* s = System();
    return s && s->GetMouseButton(b);
}
bool Input::GetMouseButtonDown(int b) {
    const InputSystem* s = System();
    return s && s->GetMouseButtonDown(b);
}
bool Input::GetMouseButtonUp(int b) {
    const InputSystem* s = System();
    return s && s->GetMouseButtonUp(b);
}
Vec2 Input::MouseScrollDelta() {
    const InputSystem* s = System();
    return s ? s->MouseScrollDelta() : Vec2(0.0f);
}

bool Input::PointerIsFinger() {
    const InputSystem* s = System();
    return s && s->PointerIsFinger();
}

bool Input::GetKey(KeyCode k) {
    const InputSystem* s = System();
    return s && s->GetKey(k);
}
bool Input::GetKeyDown(KeyCode k) {
    const InputSystem* s = System();
    return s && s->GetKeyDown(k);
}
bool Input::GetKeyUp(KeyCode k) {
    const InputSystem* s = System();
    return s && s->GetKeyUp(k);
}

// Zero without a system, the same as an axis at rest.
float Input::GetAxis(std::string_view name) {
    const InputSystem* s = System();
    return s ? s->GetAxis(name) : 0.0f;
}
float Input::GetControllerAxis(std::string_view name) {
    const InputSystem* s = System();
    return s ? s->GetControllerAxis(name) : 0.0f;
}

float Input::GetAxisRaw(std::string_view name) {
    const InputSystem* s = System();
    return s ? s->GetAxisRaw(name) : 0.0f;
}
bool Input::GetButton(std::string_view name) {
    const InputSystem* s = System();
    return s && s->GetButton(name);
}
bool Input::GetButtonDown(std::string_view name) {
    const InputSystem* s = System();
    return s && s->GetButtonDown(name);
}
bool Input::GetButtonUp(std::string_view name) {
    const InputSystem* s = System();
    return s && s->GetButtonUp(name);
}

std::vector<std::string> Input::GetJoystickNames() {
    const InputSystem* s = System();
    return s ? s->GetJoystickNames() : std::vector<std::string>{};
}

// Without a system the flag is dropped, not kept for one that appears later; PointerCapturedByUI
// then reports false even right after a call with true.
void Input::SetPointerCapturedByUI(bool captured) {
    if (InputSystem* s = System())
        s->SetPointerCapturedByUI(captured);
}
bool Input::PointerCapturedByUI() {
    const InputSystem* s = System();
    return s && s->PointerCapturedByUI();
}

} // namespace Engine
