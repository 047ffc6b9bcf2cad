#pragma once
// Static access to the current runtime's InputSystem (see InputSystem.h for the meaning of each
// value). Without an InputSystem every query reads as "nothing pressed".

#include "engine/core/Types.h"
#include "engine/input/KeyCode.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class InputSystem;

class Input {
public:
    static InputSystem* System();

    // Pixels from the lower-left corner of the screen; z is 0.
    static Vec3 MousePosition();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vec2 MouseScrollDelta();
    static bool PointerIsFinger();

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);

    static float GetAxis(std::string_view name);
    static float GetAxisRaw(std::string_view name);
    static float GetControllerAxis(std::string_view name);
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);

    static std::vector<std::string> GetJoystickNames();

    static void SetPointerCapturedByUI(bool captured);
    static bool PointerCapturedByUI();
};

} // namespace Engine
