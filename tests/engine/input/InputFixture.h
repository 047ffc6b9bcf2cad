#pragma once
// A runtime with an InputSystem on a 540 x 960 screen, and the raw SDL events a real device sends,
// for tests that feed the platform's own events next to scripted ones.

#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <ostream>

// Readable vectors in failure messages.
namespace glm {
inline void PrintTo(const vec2& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ")";
}
} // namespace glm

namespace TestSupport {

constexpr float kDt = 1.0f / 60.0f;

// What the primary pointer button did in one frame.
struct PointerFrame {
    bool down = false;
    bool held = false;
    bool up = false;
    bool operator==(const PointerFrame&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const PointerFrame& f) {
    return os << "{down " << f.down << ", held " << f.held << ", up " << f.up << "}";
}

class InputTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Screen::SetSize(540, 960); }
    void TearDown() override { Engine::Screen::SetSize(540, 960); }

    void Frame(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            rt.Step(kDt);
    }
    static PointerFrame Pointer() {
        return {Engine::Input::GetMouseButtonDown(0), Engine::Input::GetMouseButton(0),
                Engine::Input::GetMouseButtonUp(0)};
    }
    static Engine::Vec2 PointerPosition() {
        const Engine::Vec3 p = Engine::Input::MousePosition();
        return {p.x, p.y};
    }
    void Feed(const SDL_Event& e) { input.ProcessEvent(e); }

    // Window coordinates: pixels from the top-left corner.
    static SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0,
                                 Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.button.type = type;
        e.button.which = which;
        e.button.button = button;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    static SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.motion.type = SDL_MOUSEMOTION;
        e.motion.which = which;
        e.motion.x = x;
        e.motion.y = y;
        return e;
    }
    // Normalised touch coordinates from the top-left corner.
    static SDL_Event Finger(Uint32 type, float x, float y, SDL_FingerID finger = 0, SDL_TouchID device = 7) {
        SDL_Event e{};
        e.tfinger.type = type;
        e.tfinger.touchId = device;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    static SDL_Event Key(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
        SDL_Event e{};
        e.key.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.repeat = repeat;
        e.key.keysym.sym = sym;
        return e;
    }

    Engine::Runtime rt;
    Engine::InputSystem input{rt};
};

} // namespace TestSupport
