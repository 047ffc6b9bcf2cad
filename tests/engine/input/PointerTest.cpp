/*
 * Checks that mouse, touch and scripted input merge into one primary pointer with a single button
 * state and a single position. Input is sent first, Frame() applies it, and the result is read
 * back as a PointerFrame plus a position. Positions are read from the lower-left corner while SDL
 * counts from the top, so on this 960-pixel screen y becomes 960 - y. Much of the code guards
 * against counting one physical press twice when SDL reports it as both finger and mouse. The
 * closing tests build their own Runtime to cover a missing or already destroyed InputSystem.
 */
#include "InputFixture.h"

#include "engine/core/Log.h"
#include "engine/render/HeadlessTarget.h"

#include <string>
#include <vector>

using namespace Engine;
using TestSupport::InputTest;
using TestSupport::PointerFrame;

namespace {

using PointerTest = InputTest;

// Fields are down, held, up. held is the state at the end of the frame, so it is already true in
// the frame of the press and already false in the frame of the release.
constexpr PointerFrame kIdle{false, false, false};
constexpr PointerFrame kWentDown{true, true, false};
constexpr PointerFrame kHeld{false, true, false};
constexpr PointerFrame kWentUp{false, false, true};

} // namespace

TEST_F(PointerTest, ScriptedPressTakesEffectAtTheNextFrameAndItsEdgesLastOneFrame) {
    ScriptedInput::PointerDown({100.0f, 200.0f});
    EXPECT_EQ(Pointer(), kIdle) << "queued input waits for the input phase";
    Frame();
    EXPECT_EQ(Pointer(), kWentDown);
    EXPECT_EQ(PointerPosition(), Vec2(100.0f, 200.0f));
    Frame();
    EXPECT_EQ(Pointer(), kHeld);
    ScriptedInput::PointerMove({120.0f, 230.0f});
    Frame();
    EXPECT_EQ(Pointer(), kHeld);
    EXPECT_EQ(PointerPosition(), Vec2(120.0f, 230.0f));
    // PointerUp takes no position, so the last moved-to point has to survive the release.
    ScriptedInput::PointerUp();
    Frame();
    EXPECT_EQ(Pointer(), kWentUp);
    EXPECT_EQ(PointerPosition(), Vec2(120.0f, 230.0f)) << "released where the pointer was";
    Frame();
    EXPECT_EQ(Pointer(), kIdle);
}

// Both edges are kept although the press is over by the end of the frame, so held is false. Code
// that polls only the held state would miss such a tap.
TEST_F(PointerTest, TapWithinOneFrameReadsAsDownAndUpInThatFrameOnly) {
    ScriptedInput::Tap({10.0f, 20.0f});
    Frame();
    EXPECT_EQ(Pointer(), (PointerFrame{true, false, true}));
    Frame();
    EXPECT_EQ(Pointer(), kIdle);
}

TEST_F(PointerTest, ScriptedAndPlatformEventsGiveTheSameState) {
    // The same press, once as the platform sends it and once scripted.
    Feed(MouseButton(SDL_MOUSEBUTTONDOWN, 300, 900));
    Frame();
    const PointerFrame fromPlatform = Pointer();
    const Vec2 platformPos = PointerPosition();
    Feed(MouseButton(SDL_MOUSEBUTTONUP, 300, 900));
    // The first frame carries the up edge and the second returns to idle, so the scripted press
    // below starts from the same state as the platform one did.
    Frame(2);

    // Scripted positions are already in screen pixels from the lower-left corner, so window y 900
    // is written as 60 here.
    ScriptedInput::PointerDown({300.0f, 60.0f});
    Frame();
    EXPECT_EQ(Pointer(), fromPlatform);
    EXPECT_EQ(PointerPosition(), platformPos);
    EXPECT_EQ(platformPos, Vec2(300.0f, 60.0f)) << "window y 900 of 960 is 60 pixels from the bottom";
}

TEST_F(PointerTest, PositionsArePixelsFromTheLowerLeftCorner) {
    struct Case {
        SDL_Event event;
        Vec2 expected;
    };
    // The range includes both ends: window y 0 reads 960, not 959. Finger values are fractions of
    // the screen, so (0.25, 0.75) gives 0.25 * 540 = 135 and (1 - 0.75) * 960 = 240. The three
    // finger cases form one touch, in the order down, motion, up.
    const Case cases[] = {
        {MouseMotion(0, 0), {0.0f, 960.0f}},
        {MouseMotion(540, 960), {540.0f, 0.0f}},
        {MouseMotion(100, 60), {100.0f, 900.0f}},
        {Finger(SDL_FINGERDOWN, 0.25f, 0.75f), {135.0f, 240.0f}},
        {Finger(SDL_FINGERMOTION, 1.0f, 0.0f), {540.0f, 960.0f}},
        {Finger(SDL_FINGERUP, 0.5f, 0.5f), {270.0f, 480.0f}},
    };
    for (const Case& c : cases) {
        Feed(c.event);
        Frame();
        EXPECT_NEAR(PointerPosition().x, c.expected.x, 1e-3f) << "event type " << c.event.type;
        EXPECT_NEAR(PointerPosition().y, c.expected.y, 1e-3f) << "event type " << c.event.type;
    }
}

TEST_F(PointerTest, HighDpiWindowPointsAreScaledToScreenPixels) {
    // Creating a window needs SDL's video subsystem, which a machine without a usable driver can't
    // start; the test is then skipped, not failed.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        GTEST_SKIP() << "no video driver: " << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("points", 0, 0, 270, 480, 0);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    Screen::SetSize(540, 960); // two drawable pixels per window point
    SDL_Event e = MouseMotion(100, 40);
    // The window id lets the event be matched to its 270 x 480 window. The scale is 540 / 270 = 2,
    // so x is 100 * 2 = 200 and y is 960 - 40 * 2 = 880.
    e.motion.windowID = SDL_GetWindowID(window);
    Feed(e);
    Frame();
    EXPECT_EQ(PointerPosition(), Vec2(200.0f, 880.0f));
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// SDL reports a finger and also the mouse events it makes from it, before or after the finger's own
// event and sometimes a frame apart; the pointer must count the finger once.
class TouchWithMouseEchoes : public InputTest, public ::testing::WithParamInterface<bool> {};

TEST_P(TouchWithMouseEchoes, FingerCountsOnceWhereverItsMouseEchoesArrive) {
    const bool echoFirst = GetParam();
    // Sends one finger event and its mouse echoes within the same frame, with the finger first or
    // last depending on the test parameter.
    auto touch = [&](const SDL_Event& finger, const std::vector<SDL_Event>& echoes) {
        if (!echoFirst)
            Feed(finger);
        for (const SDL_Event& e : echoes)
            Feed(e);
        if (echoFirst)
            Feed(finger);
    };
    // The echoes carry window coordinates elsewhere, so any use of them would show in the position.
    std::vector<PointerFrame> frames;
    std::vector<Vec2> positions;
    // Steps once and stores what that frame showed, so the whole history can be compared at the
    // end.
    auto record = [&] {
        Frame();
        frames.push_back(Pointer());
        positions.push_back(PointerPosition());
    };
    // The finger is at the screen centre, (270, 480). Had the echo at window (10, 10) been used,
    // the position would read (10, 950).
    touch(Finger(SDL_FINGERDOWN, 0.5f, 0.5f), {MouseMotion(10, 10, SDL_TOUCH_MOUSEID),
                                               MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID)});
    record();
    touch(Finger(SDL_FINGERMOTION, 0.25f, 0.5f), {MouseMotion(20, 20, SDL_TOUCH_MOUSEID)});
    record();
    Feed(Finger(SDL_FINGERUP, 0.25f, 0.5f)); // its mouse-up echo is late, in the next frame
    record();
    // The finger is already up, so this late release must not give a second up edge, and the
    // motion after it must not move the pointer from (135, 480).
    Feed(MouseButton(SDL_MOUSEBUTTONUP, 20, 20, SDL_TOUCH_MOUSEID));
    Feed(MouseMotion(30, 30, SDL_TOUCH_MOUSEID));
    record();

    EXPECT_EQ(frames, (std::vector<PointerFrame>{kWentDown, kHeld, kWentUp, kIdle}));
    EXPECT_EQ(positions,
              (std::vector<Vec2>{{270.0f, 480.0f}, {135.0f, 480.0f}, {135.0f, 480.0f}, {135.0f, 480.0f}}));
}

// The generator puts the event order into the test name, so a failure shows which order broke.
INSTANTIATE_TEST_SUITE_P(EchoOrder, TouchWithMouseEchoes, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "EchoesFirst" : "FingerFirst"; });

TEST_F(PointerTest, ScriptedTouchIsOnePointerLikeTheMouse) {
    ScriptedInput::TouchDown({50.0f, 70.0f});
    Frame();
    EXPECT_EQ(Pointer(), kWentDown);
    EXPECT_NEAR(PointerPosition().x, 50.0f, 1e-3f);
    EXPECT_NEAR(PointerPosition().y, 70.0f, 1e-3f);
    ScriptedInput::TouchMove({60.0f, 90.0f});
    Frame();
    EXPECT_EQ(Pointer(), kHeld);
    EXPECT_NEAR(PointerPosition().x, 60.0f, 1e-3f);
    EXPECT_NEAR(PointerPosition().y, 90.0f, 1e-3f);
    // Unlike PointerUp, TouchUp is given the position at which the finger lifts.
    ScriptedInput::TouchUp({60.0f, 90.0f});
    Frame();
    EXPECT_EQ(Pointer(), kWentUp);
}

// The first finger down owns the pointer until it lifts. Finger 2 goes down, moves and lifts in
// the meantime without any visible effect.
TEST_F(PointerTest, SecondFingerNeitherMovesNorReleasesThePointer) {
    Feed(Finger(SDL_FINGERDOWN, 0.5f, 0.5f, 1));
    Frame();
    Feed(Finger(SDL_FINGERDOWN, 0.1f, 0.1f, 2));
    Feed(Finger(SDL_FINGERMOTION, 0.2f, 0.2f, 2));
    Frame();
    EXPECT_EQ(Pointer(), kHeld);
    Feed(Finger(SDL_FINGERUP, 0.2f, 0.2f, 2));
    Frame();
    EXPECT_EQ(Pointer(), kHeld);
    EXPECT_EQ(PointerPosition(), Vec2(270.0f, 480.0f));
    Feed(Finger(SDL_FINGERUP, 0.5f, 0.5f, 1));
    Frame();
    EXPECT_EQ(Pointer(), kWentUp);
    // The next touch, by any finger, is the pointer again.
    Feed(Finger(SDL_FINGERDOWN, 0.0f, 1.0f, 2));
    // Finger 2 was ignored earlier but may own the pointer now that finger 1 is gone. Its y of 1
    // is the bottom edge, which reads as 0.
    Frame();
    EXPECT_EQ(Pointer(), kWentDown);
    EXPECT_EQ(PointerPosition(), Vec2(0.0f, 0.0f));
}

TEST_F(PointerTest, TouchesMadeFromTheMouseAreNotASecondPress) {
    // With SDL's mouse-to-touch hint set, the mouse also arrives as a finger of SDL_MOUSE_TOUCHID.
    Feed(MouseButton(SDL_MOUSEBUTTONDOWN, 40, 40));
    // No matching finger-up is ever sent. If this finger counted, the button would stay held after
    // the mouse release, and the position could read (486, 96) instead of (40, 920).
    Feed(Finger(SDL_FINGERDOWN, 0.9f, 0.9f, 0, SDL_MOUSE_TOUCHID));
    Frame();
    EXPECT_EQ(Pointer(), kWentDown);
    Feed(MouseButton(SDL_MOUSEBUTTONUP, 40, 40));
    Frame();
    EXPECT_EQ(Pointer(), kWentUp) << "the mouse finger never held the button";
    EXPECT_EQ(PointerPosition(), Vec2(40.0f, 920.0f));
}

// The button is held while either source holds it. Two presses in one frame give one down edge,
// and the up edge waits for the last source to lift.
TEST_F(PointerTest, MouseAndFingerHoldingTogetherReleaseWhenBothLift) {
    Feed(MouseButton(SDL_MOUSEBUTTONDOWN, 40, 40));
    Feed(Finger(SDL_FINGERDOWN, 0.5f, 0.5f));
    Frame();
    EXPECT_EQ(Pointer(), kWentDown);
    Feed(MouseButton(SDL_MOUSEBUTTONUP, 40, 40));
    Frame();
    EXPECT_EQ(Pointer(), kHeld);
    Feed(Finger(SDL_FINGERUP, 0.5f, 0.5f));
    Frame();
    EXPECT_EQ(Pointer(), kWentUp);
}

TEST_F(PointerTest, OtherMouseButtonsAreNotThePrimaryPointer) {
    Feed(MouseButton(SDL_MOUSEBUTTONDOWN, 40, 40, 0, SDL_BUTTON_RIGHT));
    Frame();
    EXPECT_EQ(Pointer(), kIdle);
    // The right button is read at index 1, which is not SDL's own number for it.
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_FALSE(Input::GetButton("Fire1"));
    EXPECT_FALSE(Input::GetMouseButton(5)) << "an unknown button reads as not held";
}

// The event takes the real route: queued on the target, forwarded through ListenTo, and applied
// within one step, without a frame of delay.
TEST_F(PointerTest, PlatformEventsFromTheRenderTargetCountInTheSameFrame) {
    HeadlessTarget target(540, 960);
    rt.AddSubsystem(&target);
    input.ListenTo(target);
    target.QueueEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 270, 480));
    Frame();
    EXPECT_EQ(Pointer(), kWentDown);
    EXPECT_EQ(PointerPosition(), Vec2(270.0f, 480.0f));
    // The target is a local and dies before the fixture's runtime, so it must be taken out of the
    // runtime first.
    rt.RemoveSubsystem(&target);
}

// Queries without a system return neutral values and log nothing; the one expected error comes
// from the scripted press.
TEST(InputWithoutSystem, ReadsAsNothingAndScriptedInputSaysWhy) {
    Runtime rt;
    LogCapture log;
    ScriptedInput::PointerDown({1.0f, 1.0f});
    rt.Step(TestSupport::kDt);
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetButtonDown("Fire1"));
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    EXPECT_TRUE(Input::GetJoystickNames().empty());
    EXPECT_EQ(log.Texts(LogLevel::Error),
              std::vector<std::string>{"ScriptedInput: the current runtime has no InputSystem"});
}

TEST(InputWithoutSystem, TargetOutlivingTheInputSystemForwardsToNothing) {
    HeadlessTarget target(540, 960);
    {
        // The inner scope destroys the input system and then its runtime while the target lives
        // on.
        Runtime rt;
        InputSystem input(rt);
        input.ListenTo(target);
    }
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    target.QueueEvent(e);
    // Called directly because no runtime is left to step. The test passes by getting past this
    // call.
    target.Input(); // must not reach the destroyed system
    SUCCEED();
}
