#include "view/GamepadHandler.h"

#include "engine/app/Application.h"
#include "engine/input/Input.h"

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
    controlMode = ControlMode::DEFAULT;
    joystickName.clear();
    const bool development = Engine::Application::IsDevelopmentBuild();
    for (const std::string& name : Input::GetJoystickNames()) {
        if (!name.empty() && name.find("Controller") != std::string::npos)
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
    if (Input::GetKeyDown(KeyCode::Escape))
        backButtonDownEvent.Invoke();
    if (Input::GetKeyDown(KeyCode::Menu))
        menuButtonDownEvent.Invoke();
    if (controlMode == ControlMode::CONTROLLER)
        UpdateControllerDirections();
    else
        UpdateDefaultDirections();
    if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter) ||
        (controlMode == ControlMode::CONTROLLER && Input::GetButtonDown("Submit")))
        enterButtonDownEvent.Invoke();
}

void GamepadHandler::UpdateDefaultDirections() {
    // One direction a frame: the first of left, right, up, down that went down.
    if (Input::GetKeyDown(KeyCode::LeftArrow))
        leftButtonDownEvent.Invoke();
    else if (Input::GetKeyDown(KeyCode::RightArrow))
        rightButtonDownEvent.Invoke();
    else if (Input::GetKeyDown(KeyCode::UpArrow))
        upButtonDownEvent.Invoke();
    else if (Input::GetKeyDown(KeyCode::DownArrow))
        downButtonDownEvent.Invoke();
}

void GamepadHandler::UpdateControllerDirections() {
    const float h = Input::GetAxis("Horizontal");
    const float v = Input::GetAxis("Vertical");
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
