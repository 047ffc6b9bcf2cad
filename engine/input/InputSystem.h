#pragma once
// The frame's input state: one pointer (mouse and touch together), keys, named axes and buttons, game
// controllers. SDL events come in through ProcessEvent (the window forwards every event; scripted
// input pushes synthetic ones) and are queued; at the start of the frame's input phase (Input(),
// Order -50) the "went down / went up" flags of the last frame are cleared and the queue is applied,
// so "this frame" is exact. Call ProcessEvent on the main thread.
//
// Pointer: screen pixels from the lower-left corner. Mouse events come in window points from the
// top-left; they are scaled to Screen's drawable pixels (a high-DPI window has 2 pixels per point)
// and flipped. Events without a window (scripted ones) are taken as pixels. The first finger down is
// the pointer and presses button 0; mouse events SDL makes from touches (which == SDL_TOUCH_MOUSEID)
// and touches it makes from the mouse are ignored, so a finger counts once.
//
// Axes "Horizontal" / "Vertical": arrows and WASD (GetAxis eases towards the keys at 3 units/s and
// snaps to 0 on reversing; GetAxisRaw is -1, 0 or 1), and the controllers' left stick and d-pad (dead
// zone 0.19), the larger magnitude winning. Buttons: "Fire1" (button 0, left ctrl, controller A),
// "Submit" (return, keypad enter, space, controller A), "Cancel" (escape, controller B).
//
// Construct one per runtime (it registers itself and its ColliderPointerEvents stage, and
// unregisters when destroyed; it must not outlive the runtime), then ListenTo the render target,
// whose Input step (Order -100) hands over the platform's events in the same frame. No SDL_Init is
// needed unless real controllers are wanted (EnableControllers).

#include "engine/core/Subsystem.h"
#include "engine/core/Types.h"
#include "engine/input/ColliderPointerEvents.h"
#include "engine/input/KeyCode.h"

#include <SDL.h>
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

class RenderTarget;
class Runtime;

class InputSystem : public Subsystem {
public:
    explicit InputSystem(Runtime& runtime);
    ~InputSystem() override;
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    // The input of a runtime, or of the current runtime; null when it has none.
    static InputSystem* Of(const Runtime& runtime);
    static InputSystem* Current();

    int Order() const override { return -50; }
    void Input() override;
    void Shutdown() override;

    // Queues an event for the next input phase.
    void ProcessEvent(const SDL_Event& event);
    // Takes every event the target forwards from now on. Either of the two may be destroyed first.
    void ListenTo(RenderTarget& target);
    // Starts SDL's game-controller support, so controllers connected now or later arrive as events
    // (through the target's event pump). Returns false, with a warning, when SDL cannot.
    bool EnableControllers();

    Vec3 MousePosition() const { return {m_pointer.x, m_pointer.y, 0.0f}; }
    // Button 0 is the primary pointer button (left mouse or a finger), 1 right, 2 middle.
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    Vec2 MouseScrollDelta() const { return m_consumed ? Vec2(0.0f) : m_wheel; }
    // Whether a finger (not the mouse) holds the pointer now.
    bool PointerIsFinger() const { return m_hasFinger; }

    bool GetKey(KeyCode key) const { return Key(key).held; }
    bool GetKeyDown(KeyCode key) const { return Key(key).down; }
    bool GetKeyUp(KeyCode key) const { return Key(key).up; }

    float GetAxis(std::string_view name) const;
    float GetAxisRaw(std::string_view name) const;
    // The controllers' part of an axis alone (stick and d-pad, no keys).
    float GetControllerAxis(std::string_view name) const;
    bool GetButton(std::string_view name) const;
    bool GetButtonDown(std::string_view name) const;
    bool GetButtonUp(std::string_view name) const;

    // Names of the connected game controllers, in the order they were connected.
    std::vector<std::string> GetJoystickNames() const;
    std::size_t ControllerCount() const { return m_controllers.size(); }

    // The UI sets this for a press it consumed; it is cleared at the start of every input phase.
    void SetPointerCapturedByUI(bool captured) { m_capturedByUI = captured; }
    bool PointerCapturedByUI() const { return m_capturedByUI || m_consumed; }

    // Takes the rest of this frame's input for whoever called it (an overlay that owns the screen,
    // such as a full-screen ad): from now until the next input phase every query reads as if
    // nothing were pressed or held, and the pointer counts as captured, so neither the UI nor world
    // colliders see it. The pointer position stays readable.
    void ConsumeFrame() { m_consumed = true; }

    ColliderPointerEvents& PointerEvents() { return m_pointerEvents; }

    // For scripted input: the pointer position after the events queued so far.
    Vec2 QueuedPointerPosition() const { return m_queuedPointer; }
    // For scripted input: an id for a controller that exists only in scripted events.
    SDL_JoystickID AddScriptedController(std::string name);

    struct ButtonState {
        bool held = false;
        bool down = false; // went down this frame
        bool up = false;   // went up this frame
        void Press() {
            if (!held)
                held = down = true;
        }
        void Release() {
            if (held) {
                held = false;
                up = true;
            }
        }
        void NewFrame() { down = up = false; }
    };

private:
    struct Controller {
        SDL_JoystickID id = -1;
        std::string name;
        SDL_GameController* handle = nullptr; // null for scripted controllers
        std::array<float, SDL_CONTROLLER_AXIS_MAX> axes{};
        std::array<ButtonState, SDL_CONTROLLER_BUTTON_MAX> buttons{};
    };
    enum class Axis { Horizontal, Vertical, Unknown };
    enum class VirtualButton { Fire1, Submit, Cancel, Unknown };

    const ButtonState& Key(KeyCode key) const;
    void Apply(const SDL_Event& e);
    Vec2 FromWindow(Uint32 windowId, int x, int y) const;
    Vec2 FromTouch(float x, float y) const;
    void PressPointer(unsigned source);
    void ReleasePointer(unsigned source);
    void AddController(int deviceOrScriptedId);
    void RemoveController(SDL_JoystickID id);
    Controller* FindController(SDL_JoystickID id);
    float KeyboardAxis(Axis axis) const;
    float ControllerAxis(Axis axis) const;
    ButtonState Combined(VirtualButton button) const;
    static Axis AxisNamed(std::string_view name);
    // AxisNamed, logging an error for a name that is not set up.
    Axis CheckedAxis(std::string_view name) const;
    static VirtualButton ButtonNamed(std::string_view name);

    Runtime& m_runtime;
    ColliderPointerEvents m_pointerEvents;
    std::vector<SDL_Event> m_queue;
    std::shared_ptr<InputSystem*> m_sink; // what target listeners forward to; null once destroyed
    bool m_controllersEnabled = false;

    std::array<ButtonState, static_cast<std::size_t>(KeyCode::Count)> m_keys{};
    std::array<ButtonState, 3> m_mouse{};
    unsigned m_pointerSources = 0; // which of mouse and finger hold button 0
    Vec2 m_pointer{0.0f};
    Vec2 m_queuedPointer{0.0f};
    Vec2 m_wheel{0.0f};
    bool m_hasFinger = false;
    SDL_FingerID m_finger = 0;
    bool m_capturedByUI = false;
    bool m_consumed = false;
    std::array<float, 2> m_smoothed{}; // eased keyboard part of the axes

    std::vector<Controller> m_controllers;
    std::vector<std::pair<SDL_JoystickID, std::string>> m_scriptedControllers;
    SDL_JoystickID m_nextScriptedId = 1000000;
};

} // namespace Engine
