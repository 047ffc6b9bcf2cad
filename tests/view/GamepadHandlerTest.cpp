/*
 * Checks how key, stick and button input becomes the named navigation events of GamepadHandler.
 * Input is queued through ScriptedInput, one runtime step lets the handler read it, and listeners
 * append the name of each event so that a test can compare a frame's events in order. The handler
 * has two modes, DEFAULT for the keyboard alone and CONTROLLER once a controller is connected, and
 * the tests cover both as well as the switch between them.
 */
#include "view/GamepadHandler.h"

#include "engine/app/Application.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;
using Tolvane::GamepadHandler;

namespace {

using Events = std::vector<std::string>;

// Build() has to be called before anything else uses pad, since it creates the handler; it is not
// done in SetUp because the tests differ in the controllers they connect first.
struct GamepadTest : ::testing::Test {
    Runtime rt;
    InputSystem input{rt};
    GamepadHandler* pad = nullptr;
    Events events;
    std::vector<SDL_JoystickID> controllers;

    // Connected controllers must be known before the handler is enabled.
    void Build(const std::vector<std::string>& names = {}) {
        for (const auto& name : names)
            controllers.push_back(ScriptedInput::ConnectController(name));
        // This step lets the input system take in the new controllers before the handler comes
        // into being.
        rt.Step(0.02f);
        Runtime::BuildScope scope(rt);
        pad = rt.CreateObject("pad")->AddComponent<GamepadHandler>();
        auto record = [this](Tolvane::ButtonEvent& e, const char* name) {
            // The listener keeps only the pointer to the name, which stays valid because string
            // literals are passed in.
            e.AddListener([this, name] { events.push_back(name); });
        };
        record(pad->backButtonDownEvent, "back");
        record(pad->menuButtonDownEvent, "menu");
        record(pad->enterButtonDownEvent, "enter");
        record(pad->leftButtonDownEvent, "left");
        record(pad->rightButtonDownEvent, "right");
        record(pad->upButtonDownEvent, "up");
        record(pad->downButtonDownEvent, "down");
    }
    // Clears the log first, so the result holds the events of this one frame and nothing from
    // earlier.
    Events Frame() {
        events.clear();
        rt.Step(0.02f);
        return events;
    }
    // Queues both press and release before the next frame, a tap shorter than a frame; it must
    // still count as going down.
    void Press(KeyCode key) {
        ScriptedInput::KeyPress(key);
        ScriptedInput::KeyRelease(key);
    }
};

TEST_F(GamepadTest, EscapeThenMenuAreAnnouncedOnTheFrameTheyGoDown) {
    Build();
    Frame();
    ScriptedInput::KeyPress(KeyCode::Menu);
    ScriptedInput::KeyPress(KeyCode::Escape);
    // Menu was pressed first, yet back comes first: the order is the one in which the handler
    // checks, not the order of the presses.
    EXPECT_EQ(Frame(), (Events{"back", "menu"}));
    EXPECT_EQ(Frame(), Events{}) << "held keys are not repeated";
}

TEST_F(GamepadTest, DefaultModeFiresTheFirstArrowInOrderAndEnter) {
    Build();
    EXPECT_EQ(pad->Mode(), GamepadHandler::ControlMode::DEFAULT);
    Frame();
    Press(KeyCode::DownArrow);
    Press(KeyCode::RightArrow);
    // The down press loses to right and is not saved up, as the next frame reports only "up".
    EXPECT_EQ(Frame(), Events{"right"}) << "one direction a frame, left/right/up/down order";
    Press(KeyCode::UpArrow);
    EXPECT_EQ(Frame(), Events{"up"});
    Press(KeyCode::Return);
    EXPECT_EQ(Frame(), Events{"enter"});
}

struct ModeCase {
    std::vector<std::string> names;
    GamepadHandler::ControlMode mode;
};

// Reuses the fixture with a list of controller names as the parameter, so Build() can be given a
// different set for each case.
class GamepadMode : public GamepadTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(GamepadMode, AnyConnectedControllerSelectsControllerMode) {
    Build(GetParam().names);
    EXPECT_EQ(pad->Mode(), GetParam().mode);
}

// No controller gives DEFAULT, and one or more give CONTROLLER whatever they are called.
INSTANTIATE_TEST_SUITE_P(Names, GamepadMode,
                         ::testing::Values(ModeCase{{}, GamepadHandler::ControlMode::DEFAULT},
                                           ModeCase{{"Joystick", "Xbox Wireless Controller"},
                                                    GamepadHandler::ControlMode::CONTROLLER},
                                           ModeCase{{"generic pad"},
                                                    GamepadHandler::ControlMode::CONTROLLER}));

TEST_F(GamepadTest, ControllerAxesFireOnceWhenTheyLeaveTheDeadZone) {
    Build({"Test Controller"});
    ASSERT_EQ(pad->Mode(), GamepadHandler::ControlMode::CONTROLLER);
    const SDL_JoystickID controller = controllers[0];
    Frame();
    ScriptedInput::SetAxis(controller, SDL_CONTROLLER_AXIS_LEFTX, 1.0f);
    EXPECT_EQ(Frame(), Events{"right"});
    // The stick is still at 1, but a direction fires again only after the axis has returned to the
    // centre.
    EXPECT_EQ(Frame(), Events{}) << "latched while held";
    ScriptedInput::SetAxis(controller, SDL_CONTROLLER_AXIS_LEFTX, 0.0f);
    // X is centred and Y pushed in the same frame, so only the new direction may be announced.
    ScriptedInput::SetAxis(controller, SDL_CONTROLLER_AXIS_LEFTY, 1.0f); // SDL's y grows downwards
    EXPECT_EQ(Frame(), Events{"down"});
    ScriptedInput::SetAxis(controller, SDL_CONTROLLER_AXIS_LEFTY, 0.0f);
    // A frame with both axes at rest, which separates the push down from the push left that
    // follows.
    Frame();
    ScriptedInput::SetAxis(controller, SDL_CONTROLLER_AXIS_LEFTX, -1.0f);
    EXPECT_EQ(Frame(), Events{"left"});
}

TEST_F(GamepadTest, ArrowKeysStepOnATapWithAControllerAttachedAndNeverTwiceWhenHeld) {
    Build({"Test Controller"});
    Frame();
    ScriptedInput::KeyPress(KeyCode::RightArrow);
    EXPECT_EQ(Frame(), Events{"right"}) << "a tap steps at once";
    // 30 frames of 0.02 s hold the key for 0.6 s, during which the axis derived from it keeps
    // changing; the step already taken by the key must not be repeated.
    for (int i = 0; i < 30; ++i)
        EXPECT_EQ(Frame(), Events{}) << "held for " << i << " frames: no second step from the eased axis";
    ScriptedInput::KeyRelease(KeyCode::RightArrow);
    Frame();
    Press(KeyCode::UpArrow);
    EXPECT_EQ(Frame(), Events{"up"});
}

TEST_F(GamepadTest, AControllerConnectedLaterIsUsedAndItsBackButtonGoesBack) {
    Build();
    ASSERT_EQ(pad->Mode(), GamepadHandler::ControlMode::DEFAULT);
    const SDL_JoystickID controller = ScriptedInput::ConnectController("Pad");
    Frame();
    // The mode changes after the handler was built, so connected controllers are looked at while
    // it runs and not just at the start.
    EXPECT_EQ(pad->Mode(), GamepadHandler::ControlMode::CONTROLLER);
    ScriptedInput::SetAxis(controller, SDL_CONTROLLER_AXIS_LEFTX, -1.0f);
    EXPECT_EQ(Frame(), Events{"left"});
    // The stick is still held to the left here, so the single "back" also shows that its latch
    // survives another button's press.
    ScriptedInput::ControllerButtonDown(controller, SDL_CONTROLLER_BUTTON_B);
    EXPECT_EQ(Frame(), Events{"back"});
}

TEST_F(GamepadTest, DevelopmentBuildsKeepJoystickNamesAndChangedAxisReadings) {
    // Set before Build() so that it already holds when the handler starts and collects the names.
    Application::SetDevelopmentBuild(true);
    Build({"Pad A", "Test Controller"});
    EXPECT_EQ(pad->JoystickName(), "Pad A,Test Controller");
    Frame();
    ScriptedInput::SetAxis(controllers[1], SDL_CONTROLLER_AXIS_LEFTX, 1.0f);
    // Of the three frames, the first logs the resting axes, the second the change to 1, and the
    // third nothing new: two lines in total.
    Frame();
    Frame();
    // The flag is global, so it is cleared before the assertions, one of which can leave the test
    // early.
    Application::SetDevelopmentBuild(false);
    ASSERT_FALSE(pad->DebugLines().empty());
    EXPECT_EQ(pad->DebugLines().front(), "H: 0, V: 0");
    EXPECT_EQ(pad->DebugLines().back(), "H: 1, V: 0") << "unchanged readings are not repeated";
    EXPECT_EQ(pad->DebugLines().size(), 2u);
}

} // namespace
