#pragma once
// GamepadHandler: turns escape and menu into scene-bound signals, and the arrow keys (or, with a
// controller connected, the "Horizontal"/"Vertical" axes) and enter into direction and enter signals.

#include "engine/core/Component.h"
#include "engine/core/Signal.h"

#include <cstdint>
#include <deque>
#include <string>

namespace Tolvane {

class ButtonEvent : public Engine::Signal<> {};

class GamepadHandler : public Engine::Component {
public:
    enum class ControlMode : std::int32_t { DEFAULT = 0, CONTROLLER = 1 };

    // An axis must leave this band to count as a direction press.
    static constexpr float kAxisDeadZone = 0.5f;
    // Development builds keep this many axis readings for diagnostics.
    static constexpr std::size_t kDebugLineCount = 30;

    ButtonEvent backButtonDownEvent;
    ButtonEvent menuButtonDownEvent;
    ButtonEvent enterButtonDownEvent;
    ButtonEvent upButtonDownEvent;
    ButtonEvent downButtonDownEvent;
    ButtonEvent leftButtonDownEvent;
    ButtonEvent rightButtonDownEvent;

    void OnEnable() override;
    void Update() override;

    ControlMode Mode() const { return controlMode; }
    const std::string& JoystickName() const { return joystickName; }
    const std::deque<std::string>& DebugLines() const { return m_debuglines; }

private:
    std::size_t m_controllerCount = 0;
    void DetectControllers();
    // True when an arrow key stepped this frame.
    bool UpdateDefaultDirections();
    void UpdateControllerDirections(bool keyed);
    // Fires `event` on the frame `active` becomes true; the latch holds until it is false again.
    static void Latch(bool active, bool& latch, ButtonEvent& event);

    ControlMode controlMode = ControlMode::DEFAULT;
    bool m_left = false;
    bool m_right = false;
    bool m_up = false;
    bool m_down = false;
    std::string joystickName;
    std::string m_debugtext;
    std::string m_debuglast;
    std::deque<std::string> m_debuglines;
};

} // namespace Tolvane
