#include "engine/ui/InputAdapter.h"

#include "engine/input/Input.h"

namespace Engine::UI::Detail {

PointerInput ReadPointer() {
    const Vec3 p = Input::MousePosition();
    return {{p.x, p.y},
            Input::GetMouseButtonDown(0),
            Input::GetMouseButtonUp(0),
            Input::GetMouseButton(0),
            Input::MouseScrollDelta()};
}

Vec2 ArrowKeyDown() {
    if (Input::GetKeyDown(KeyCode::UpArrow))
        return {0.0f, 1.0f};
    if (Input::GetKeyDown(KeyCode::DownArrow))
        return {0.0f, -1.0f};
    if (Input::GetKeyDown(KeyCode::LeftArrow))
        return {-1.0f, 0.0f};
    if (Input::GetKeyDown(KeyCode::RightArrow))
        return {1.0f, 0.0f};
    return {0.0f, 0.0f};
}

// Raw values: navigation steps on the press and repeats on its own clock, so easing would only delay it.
Vec2 NavigationAxes() {
    return {Input::GetAxisRaw("Horizontal"), Input::GetAxisRaw("Vertical")};
}

bool SubmitDown() {
    return Input::GetButtonDown("Submit");
}

void CapturePointer(bool captured) {
    Input::SetPointerCapturedByUI(captured);
}

} // namespace Engine::UI::Detail
