/*
 * Builds synthetic SDL events and queues them on the current runtime's InputSystem, so scripted
 * input takes the same path as real input and shows up at the next input phase. Positions are
 * given in screen pixels from the lower-left corner and converted to what SDL would report, the
 * reverse of what InputSystem does on arrival. Without an InputSystem the calls log an error and
 * do nothing more.
 */
#include "engine/input/ScriptedInput.h"

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/input/InputSystem.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
// Must differ from SDL_MOUSE_TOUCHID, or InputSystem would ignore these touches.
constexpr SDL_TouchID kScriptedTouchDevice = 1;

InputSystem* Target() {
    InputSystem* s = InputSystem::Current();
    if (!s)
        Log::Error("ScriptedInput: the current runtime has no InputSystem");
    return s;
}

int WindowX(const Vec2& p) {
    return static_cast<int>(std::lround(p.x));
}
// Flips y to count from the top. At a height of 600, y = 100 becomes 500, and InputSystem turns it
// back into 600 - 500 = 100. Fractions are rounded because SDL's mouse positions are integers.
int WindowY(const Vec2& p) {
    return static_cast<int>(std::lround(static_cast<float>(Screen::Height()) - p.y));
}

// Reverse of MouseIndex in InputSystem.cpp; numbers other than 1 and 2 mean the left button.
Uint8 SdlButton(int button) {
    switch (button) {
    case 1:
        return SDL_BUTTON_RIGHT;
    case 2:
        return SDL_BUTTON_MIDDLE;
    default:
        return SDL_BUTTON_LEFT;
    }
}

SDL_Event MouseButton(Uint32 type, int button, const Vec2& p, Uint32 which) {
    // Zeroing the event leaves windowID at 0, which makes InputSystem take the position as pixels
    // without scaling.
    SDL_Event e{};
    e.button.type = type;
    e.button.which = which;
    e.button.button = SdlButton(button);
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = WindowX(p);
    e.button.y = WindowY(p);
    return e;
}

SDL_Event MouseMotion(const Vec2& p, Uint32 which) {
    SDL_Event e{};
    e.motion.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = WindowX(p);
    e.motion.y = WindowY(p);
    return e;
}

SDL_Event Finger(Uint32 type, const Vec2& p, SDL_FingerID finger) {
    SDL_Event e{};
    e.tfinger.type = type;
    e.tfinger.touchId = kScriptedTouchDevice;
    e.tfinger.fingerId = finger;
    // Touches travel as fractions of the screen from the top-left, so they are not rounded to
    // whole pixels. Needs a screen size above zero.
    e.tfinger.x = p.x / static_cast<float>(Screen::Width());
    e.tfinger.y = 1.0f - p.y / static_cast<float>(Screen::Height());
    e.tfinger.pressure = type == SDL_FINGERUP ? 0.0f : 1.0f;
    return e;
}

SDL_Event Key(Uint32 type, KeyCode key) {
    SDL_Event e{};
    e.key.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    // A code without an SDL key becomes SDLK_UNKNOWN, which InputSystem drops. The repeat field
    // stays 0, so the event counts as a real press.
    e.key.keysym.sym = SdlFromKey(key);
    return e;
}

SDL_Event ControllerButton(Uint32 type, SDL_JoystickID controller, SDL_GameControllerButton button) {
    SDL_Event e{};
    e.cbutton.type = type;
    e.cbutton.which = controller;
    e.cbutton.button = static_cast<Uint8>(button);
    e.cbutton.state = type == SDL_CONTROLLERBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    return e;
}
} // namespace

void ScriptedInput::Push(const SDL_Event& event) {
    if (InputSystem* s = Target())
        s->ProcessEvent(event);
}

void ScriptedInput::PointerMove(const Vec2& p) {
    Push(MouseMotion(p, 0));
}
void ScriptedInput::PointerDown(const Vec2& p) {
    Push(MouseButton(SDL_MOUSEBUTTONDOWN, 0, p, 0));
}
void ScriptedInput::PointerUp(const Vec2& p) {
    Push(MouseButton(SDL_MOUSEBUTTONUP, 0, p, 0));
}
void ScriptedInput::PointerUp() {
    // Releases where the queued events leave the pointer, so a move queued just before is
    // respected. InputSystem's MousePosition() would still give the old place.
    if (InputSystem* s = Target())
        s->ProcessEvent(MouseButton(SDL_MOUSEBUTTONUP, 0, s->QueuedPointerPosition(), 0));
}
// Both events land in the same input phase: that frame reports down and up, but never held.
void ScriptedInput::Tap(const Vec2& p) {
    PointerDown(p);
    PointerUp(p);
}
void ScriptedInput::MouseButtonDown(int button, const Vec2& p) {
    Push(MouseButton(SDL_MOUSEBUTTONDOWN, button, p, 0));
}
void ScriptedInput::MouseButtonUp(int button, const Vec2& p) {
    Push(MouseButton(SDL_MOUSEBUTTONUP, button, p, 0));
}

void ScriptedInput::Scroll(const Vec2& delta) {
    SDL_Event e{};
    e.wheel.type = SDL_MOUSEWHEEL;
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    // The whole-number fields lose the fraction (0.5 becomes 0); InputSystem reads the precise
    // ones.
    e.wheel.x = static_cast<Sint32>(delta.x);
    e.wheel.y = static_cast<Sint32>(delta.y);
    e.wheel.preciseX = delta.x;
    e.wheel.preciseY = delta.y;
    Push(e);
}

// Imitates SDL, which can follow a touch with mouse events made from it. Those carry
// SDL_TOUCH_MOUSEID, so InputSystem skips them and the press counts once.
void ScriptedInput::TouchDown(const Vec2& p, SDL_FingerID finger) {
    Push(Finger(SDL_FINGERDOWN, p, finger));
    Push(MouseMotion(p, SDL_TOUCH_MOUSEID));
    Push(MouseButton(SDL_MOUSEBUTTONDOWN, 0, p, SDL_TOUCH_MOUSEID));
}
void ScriptedInput::TouchMove(const Vec2& p, SDL_FingerID finger) {
    Push(Finger(SDL_FINGERMOTION, p, finger));
    Push(MouseMotion(p, SDL_TOUCH_MOUSEID));
}
void ScriptedInput::TouchUp(const Vec2& p, SDL_FingerID finger) {
    Push(Finger(SDL_FINGERUP, p, finger));
    Push(MouseButton(SDL_MOUSEBUTTONUP, 0, p, SDL_TOUCH_MOUSEID));
}

void ScriptedInput::KeyPress(KeyCode key) {
    Push(Key(SDL_KEYDOWN, key));
}
void ScriptedInput::KeyRelease(KeyCode key) {
    Push(Key(SDL_KEYUP, key));
}

// The name must be registered before the event is applied, or the id would be taken for a device
// index. The controller is listed after the next input phase, but events for its id can be queued
// right away. Returns -1 without an InputSystem.
SDL_JoystickID ScriptedInput::ConnectController(const std::string& name) {
    InputSystem* s = Target();
    if (!s)
        return -1;
    const SDL_JoystickID id = s->AddScriptedController(name);
    SDL_Event e{};
    e.cdevice.type = SDL_CONTROLLERDEVICEADDED;
    e.cdevice.which = id;
    s->ProcessEvent(e);
    return id;
}

void ScriptedInput::DisconnectController(SDL_JoystickID controller) {
    SDL_Event e{};
    e.cdevice.type = SDL_CONTROLLERDEVICEREMOVED;
    e.cdevice.which = controller;
    Push(e);
}

void ScriptedInput::SetAxis(SDL_JoystickID controller, SDL_GameControllerAxis axis, float value) {
    SDL_Event e{};
    e.caxis.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = controller;
    e.caxis.axis = static_cast<Uint8>(axis);
    // Clamping first keeps the product within Sint16. A value of 0.5 is sent as 16384 and reads
    // back as about 0.50002, before the dead zone is applied.
    e.caxis.value = static_cast<Sint16>(std::lround(std::clamp(value, -1.0f, 1.0f) * 32767.0f));
    Push(e);
}

// Takes the id from ConnectController; InputSystem ignores button events for ids that are not
// connected when they are applied.
void ScriptedInput::ControllerButtonDown(SDL_JoystickID controller, SDL_GameControllerButton button) {
    Push(ControllerButton(SDL_CONTROLLERBUTTONDOWN, controller, button));
}
void ScriptedInput::ControllerButtonUp(SDL_JoystickID controller, SDL_GameControllerButton button) {
    Push(ControllerButton(SDL_CONTROLLERBUTTONUP, controller, button));
}

} // namespace Engine
