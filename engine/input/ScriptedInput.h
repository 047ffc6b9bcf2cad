#pragma once
// Synthetic input for tests and autoplay: builds the SDL events a real device would send and queues
// them on the current runtime's InputSystem, so they take effect at the next input phase exactly like
// real ones. Screen positions are pixels from the lower-left corner; mouse events carry whole pixels,
// as real ones do. No SDL_Init is needed.

#include "engine/core/Types.h"
#include "engine/input/KeyCode.h"

#include <SDL.h>
#include <string>

namespace Engine {

class ScriptedInput {
public:
    // The primary pointer as a mouse (left button).
    static void PointerMove(const Vec2& screenPos);
    static void PointerDown(const Vec2& screenPos);
    static void PointerUp(const Vec2& screenPos);
    static void PointerUp();                // where the pointer is after the events queued so far
    static void Tap(const Vec2& screenPos); // down and up, within one frame
    // Buttons 0 left, 1 right, 2 middle.
    static void MouseButtonDown(int button, const Vec2& screenPos);
    static void MouseButtonUp(int button, const Vec2& screenPos);
    static void Scroll(const Vec2& delta);

    // A finger on the touch screen, followed by the mouse event SDL makes from it.
    static void TouchDown(const Vec2& screenPos, SDL_FingerID finger = 0);
    static void TouchMove(const Vec2& screenPos, SDL_FingerID finger = 0);
    static void TouchUp(const Vec2& screenPos, SDL_FingerID finger = 0);

    static void KeyPress(KeyCode key);
    static void KeyRelease(KeyCode key);

    // A game controller with this name; returns the id its other events use.
    static SDL_JoystickID ConnectController(const std::string& name);
    static void DisconnectController(SDL_JoystickID controller);
    // value in -1..1 (for the triggers 0..1).
    static void SetAxis(SDL_JoystickID controller, SDL_GameControllerAxis axis, float value);
    static void ControllerButtonDown(SDL_JoystickID controller, SDL_GameControllerButton button);
    static void ControllerButtonUp(SDL_JoystickID controller, SDL_GameControllerButton button);

    // Any other event.
    static void Push(const SDL_Event& event);
};

} // namespace Engine
