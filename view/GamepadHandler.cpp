#include "view/GamepadHandler.h"

#include "engine/app/Application.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"

#include <charconv>

namespace Tolvane {

using Engine::Input;
using Engine::KeyCode;

namespace {

std::string FloatText(float v) {
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    return std::string(buffer, result.ptr);
}

} // namespace

void GamepadHandler::OnEnable() {
    DetectControllers();
}

void GamepadHandler::DetectControllers() {
    controlMode = ControlMode::DEFAULT;
    joystickName.clear();
    const bool development = Engine::Application::IsDevelopmentBuild();
    const std::vector<std::string> names = Input::GetJoystickNames();
    m_controllerCount = names.size();
    for (const std::string& name : names) {
        // Every connected game controller counts, whatever its name says.
        if (!name.empty())
            controlMode = ControlMode::CONTROLLER;
        if (development) {
            if (!joystickName.empty())
                joystickName += ",";
            joystickName += name;
        }
    }
    if (development)
        m_debuglines.clear();
}

void GamepadHandler::Update() {
    // A controller plugged in (or out) while the game runs is taken at once.
    if (Engine::InputSystem* input = Engine::InputSystem::Current();
        input && input->ControllerCount() != m_controllerCount)
        DetectControllers();
    // Escape, or the gamepad's back button (B).
    if (Input::GetButtonDown("Cancel"))
        backButtonDownEvent.Invoke();
    if (Input::GetKeyDown(KeyCode::Menu))
        menuButtonDownEvent.Invoke();
    // The arrow keys step on a tap whatever is connected; a controller adds its stick and d-pad.
    const bool keyed = UpdateDefaultDirections();
    if (controlMode == ControlMode::CONTROLLER)
        UpdateControllerDirections(keyed);
    if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter) ||
        (controlMode == ControlMode::CONTROLLER && Input::GetButtonDown("Submit")))
        enterButtonDownEvent.Invoke();
}

bool GamepadHandler::UpdateDefaultDirections() {
    // One direction a frame: the first of left, right, up, down that went down.
    if (Input::GetKeyDown(KeyCode::LeftArrow))
        leftButtonDownEvent.Invoke();
    else if (Input::GetKeyDown(KeyCode::RightArrow))
        rightButtonDownEvent.Invoke();
    else if (Input::GetKeyDown(KeyCode::UpArrow))
        upButtonDownEvent.Invoke();
    else if (Input::GetKeyDown(KeyCode::DownArrow))
        downButtonDownEvent.Invoke();
    else
        return false;
    return true;
}

void GamepadHandler::UpdateControllerDirections(bool keyed) {
    // The controllers' own axes: the keys already stepped above, and their eased axis would step
    // a second time when held.
    const float h = Input::GetControllerAxis("Horizontal");
    const float v = Input::GetControllerAxis("Vertical");
    if (keyed) {
        // One direction a frame: a key tap this frame wins, the latches still follow the stick.
        m_right = h > kAxisDeadZone;
        m_left = h < -kAxisDeadZone;
        m_up = v > kAxisDeadZone;
        m_down = v < -kAxisDeadZone;
    }
    Latch(h > kAxisDeadZone, m_right, rightButtonDownEvent);
    Latch(h < -kAxisDeadZone, m_left, leftButtonDownEvent);
    Latch(v > kAxisDeadZone, m_up, upButtonDownEvent);
    Latch(v < -kAxisDeadZone, m_down, downButtonDownEvent);

    if (Engine::Application::IsDevelopmentBuild()) {
        m_debugtext = "H: " + FloatText(h) + ", V: " + FloatText(v);
        if (m_debugtext != m_debuglast) {
            m_debuglast = m_debugtext;
            m_debuglines.push_back(m_debugtext);
            if (m_debuglines.size() > kDebugLineCount)
                m_debuglines.pop_front();
        }
    }
}

void GamepadHandler::Latch(bool active, bool& latch, ButtonEvent& event) {
    if (active && !latch)
        event.Invoke();
    latch = active;
}

} // namespace Tolvane
