/*
 * Checks that MouseManager turns pointer state into down, up and move events, one runtime step at
 * a time. Listeners write each event as text, so both the order and the absence of events can be
 * compared. Within a frame the button events come before the move.
 */
#include "view/MouseManager.h"

#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;
using Tolvane::MouseManager;

namespace {

struct MouseManagerTest : ::testing::Test {
    Runtime rt;
    InputSystem input{rt};
    MouseManager* mouse = nullptr;
    std::vector<std::string> events;

    MouseManagerTest() {
        Runtime::BuildScope scope(rt);
        mouse = rt.CreateObject("mouse")->AddComponent<MouseManager>();
        mouse->mouseDownEvent.AddListener([this](int b) { events.push_back("down " + std::to_string(b)); });
        mouse->mouseUpEvent.AddListener([this](int b) { events.push_back("up " + std::to_string(b)); });
        mouse->mouseMoveEvent.AddListener([this](Vec3 p) {
            // The coordinates are cut to whole numbers to keep the texts short; the tests use
            // whole pixels.
            events.push_back("move " + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)));
        });
    }
    std::vector<std::string> Frame() {
        events.clear();
        rt.Step(0.02f);
        return events;
    }
};

using Events = std::vector<std::string>;

TEST_F(MouseManagerTest, FirstFrameAlwaysAnnouncesTheCurrentPosition) {
    // Nothing has moved, but there is no earlier position to compare with, so the first frame
    // reports one. Other tests run a frame first to get this out of the way.
    EXPECT_EQ(Frame(), Events{"move 0,0"});
    EXPECT_EQ(Frame(), Events{});
}

TEST_F(MouseManagerTest, AStillPointerIsQuietEvenWhileHeld) {
    Frame();
    ScriptedInput::PointerDown({10.0f, 20.0f});
    // A press at a new place gives both events.
    EXPECT_EQ(Frame(), (Events{"down 0", "move 10,20"}));
    EXPECT_EQ(Frame(), Events{});
    EXPECT_EQ(Frame(), Events{});
    ScriptedInput::PointerMove({11.0f, 20.0f});
    EXPECT_EQ(Frame(), Events{"move 11,20"});
    ScriptedInput::PointerUp();
    EXPECT_EQ(Frame(), Events{"up 0"});
}

TEST_F(MouseManagerTest, ATapWithinOneFrameGivesDownThenUp) {
    Frame();
    ScriptedInput::Tap({0.0f, 0.0f});
    // Press and release fall into one frame and neither may be lost. The tap is at (0, 0), where
    // the pointer already was, so no move appears.
    EXPECT_EQ(Frame(), (Events{"down 0", "up 0"}));
}

TEST_F(MouseManagerTest, TheServiceIsFoundThroughItsInstance) {
    EXPECT_EQ(MouseManager::Instance(), mouse);
}

} // namespace
