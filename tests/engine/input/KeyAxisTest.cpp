/*
 * Checks keyboard, axis, button and joystick-name queries by sending raw SDL events or scripted
 * input, stepping the runtime, and then reading the static Input state. Sent input shows up in the
 * queries after the next Frame() or rt.Step, so the tests keep a send, step, expect rhythm. Press
 * and release edges last a single step while the held state persists, so a second step without
 * input tells the two apart. The smoothing test steps by chosen numbers of seconds, because its
 * expected values depend on elapsed time.
 */
#include "InputFixture.h"

#include "engine/core/Log.h"

#include <functional>
#include <string>
#include <vector>

using namespace Engine;
using TestSupport::InputTest;

namespace {

using KeyTest = InputTest;

// Listed by SDL key, because two platform keys may lead to the same KeyCode.
struct KeyCase {
    SDL_Keycode sdl;
    KeyCode key;
};

class KeysTheGameReads : public InputTest, public ::testing::WithParamInterface<KeyCase> {};

} // namespace

// The second and fourth frames get no events, so they show that the edge flags clear by themselves
// while the held state stays until the key-up.
TEST_P(KeysTheGameReads, GoDownForOneFrameStayHeldAndGoUpForOneFrame) {
    const KeyCase c = GetParam();
    Feed(Key(SDL_KEYDOWN, c.sdl));
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(c.key));
    EXPECT_TRUE(Input::GetKey(c.key));
    Frame();
    EXPECT_FALSE(Input::GetKeyDown(c.key));
    EXPECT_TRUE(Input::GetKey(c.key));
    Feed(Key(SDL_KEYUP, c.sdl));
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(c.key));
    EXPECT_FALSE(Input::GetKey(c.key));
    Frame();
    EXPECT_FALSE(Input::GetKeyUp(c.key));
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeysTheGameReads,
    ::testing::Values(KeyCase{SDLK_ESCAPE, KeyCode::Escape},
                      KeyCase{SDLK_AC_BACK, KeyCode::Escape}, // the phone's back key
                      KeyCase{SDLK_MENU, KeyCode::Menu}, KeyCase{SDLK_APPLICATION, KeyCode::Menu},
                      KeyCase{SDLK_UP, KeyCode::UpArrow}, KeyCase{SDLK_DOWN, KeyCode::DownArrow},
                      KeyCase{SDLK_LEFT, KeyCode::LeftArrow}, KeyCase{SDLK_RIGHT, KeyCode::RightArrow},
                      KeyCase{SDLK_RETURN, KeyCode::Return}, KeyCase{SDLK_SPACE, KeyCode::Space},
                      KeyCase{SDLK_a, KeyCode::A}, KeyCase{SDLK_z, KeyCode::Z},
                      KeyCase{SDLK_0, KeyCode::Alpha0}, KeyCase{SDLK_9, KeyCode::Alpha9}));

// Press and release sit in separate frames so that each edge can be read on its own, and a key is
// let go before the next one starts.
TEST_F(KeyTest, ScriptedKeysMatchWhatThePlatformKeySends) {
    for (KeyCode key : {KeyCode::Escape, KeyCode::Menu, KeyCode::Return, KeyCode::UpArrow, KeyCode::Q}) {
        ScriptedInput::KeyPress(key);
        Frame();
        EXPECT_TRUE(Input::GetKeyDown(key)) << static_cast<int>(key);
        ScriptedInput::KeyRelease(key);
        Frame();
        EXPECT_TRUE(Input::GetKeyUp(key)) << static_cast<int>(key);
    }
}

TEST_F(KeyTest, AutoRepeatIsNoNewPressAndAStrayReleaseIsNoRelease) {
    Feed(Key(SDL_KEYDOWN, SDLK_SPACE));
    Frame();
    // The 1 sets the repeat flag, which is what tells this event from a fresh press. The frame
    // before it has already used up the first down edge.
    Feed(Key(SDL_KEYDOWN, SDLK_SPACE, 1));
    Frame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));

    Feed(Key(SDL_KEYUP, SDLK_b)); // b was never pressed (focus came back with it held)
    Frame();
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::B));
}

TEST_F(KeyTest, RawAxesFollowArrowsAndWasd) {
    struct Case {
        std::vector<SDL_Keycode> held;
        float horizontal, vertical;
    };
    // Opposite keys cancel, -1 + 1 = 0, and two keys for the same direction still give 1, not 2. A
    // diagonal gives 1 on both axes and is not scaled to length 1. E drives neither axis.
    const Case cases[] = {
        {{SDLK_RIGHT}, 1, 0},
        {{SDLK_d}, 1, 0},
        {{SDLK_LEFT}, -1, 0},
        {{SDLK_a}, -1, 0},
        {{SDLK_UP}, 0, 1},
        {{SDLK_w}, 0, 1},
        {{SDLK_DOWN}, 0, -1},
        {{SDLK_s}, 0, -1},
        {{SDLK_LEFT, SDLK_RIGHT}, 0, 0},
        {{SDLK_w, SDLK_d}, 1, 1},
        {{SDLK_RIGHT, SDLK_d}, 1, 0},
        {{SDLK_e}, 0, 0},
    };
    // All keys of a case go down before the single step, so they count together. held must not be
    // empty, since held[0] names the case in a failure message.
    for (const Case& c : cases) {
        for (SDL_Keycode k : c.held)
            Feed(Key(SDL_KEYDOWN, k));
        Frame();
        EXPECT_EQ(Input::GetAxisRaw("Horizontal"), c.horizontal) << SDL_GetKeyName(c.held[0]);
        EXPECT_EQ(Input::GetAxisRaw("Vertical"), c.vertical) << SDL_GetKeyName(c.held[0]);
        for (SDL_Keycode k : c.held)
            Feed(Key(SDL_KEYUP, k));
        // Applies the releases so that the next case starts with no key down.
        Frame();
        EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
    }
}

// The axis moves 3 units per second towards its target: 0.1 s gives 0.3, another 0.1 s gives 0.6,
// and 0.5 s would add 1.5 but the value stops at 1.
TEST_F(KeyTest, SmoothedAxisEasesToTheKeyAndStartsFromRestOnReversal) {
    ScriptedInput::KeyPress(KeyCode::RightArrow);
    rt.Step(0.1f);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.3f, 1e-5f);
    rt.Step(0.1f);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.6f, 1e-5f);
    rt.Step(0.5f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.0f);
    // Both events land in one step. The value drops from 1 to 0 before it moves, so 0.1 s gives
    // -0.3; easing straight down from 1 would have given 0.7.
    ScriptedInput::KeyRelease(KeyCode::RightArrow);
    ScriptedInput::KeyPress(KeyCode::LeftArrow);
    rt.Step(0.1f);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.3f, 1e-5f);
    // With no key down the axis returns to 0 at the same rate, -0.3 + 0.05 * 3 = -0.15, and the
    // long step after that stops at 0 instead of overshooting.
    ScriptedInput::KeyRelease(KeyCode::LeftArrow);
    rt.Step(0.05f);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.15f, 1e-5f);
    rt.Step(1.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.0f);
}

// Controller values skip the ramp that keys get: full deflection reads 1 after one 1/60 s frame,
// where a key would have reached 0.05. The vertical sign is flipped, because SDL reports stick up
// as negative.
TEST_F(KeyTest, ControllerStickAndDpadDriveTheAxes) {
    const SDL_JoystickID pad = ScriptedInput::ConnectController("Xbox 360 Controller");
    ScriptedInput::SetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 0.15f); // inside the dead zone
    ScriptedInput::SetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, -1.0f); // SDL's stick up
    Frame();
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 1.0f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), 1.0f);

    ScriptedInput::SetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 1.0f);
    ScriptedInput::SetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, 0.0f);
    // The stick is centred vertically again, so the D-pad alone has to supply the -1.
    ScriptedInput::ControllerButtonDown(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), -1.0f);

    // The stick is still at 1 and the D-pad still down here. Disconnecting must drop both, since
    // no release is sent for either.
    ScriptedInput::DisconnectController(pad);
    Frame();
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f) << "an unplugged controller holds nothing";
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);
}

TEST_F(KeyTest, Fire1ComesFromLeftMouseLeftControlOrControllerA) {
    const SDL_JoystickID pad = ScriptedInput::ConnectController("Pad");
    struct Source {
        const char* name;
        std::function<void()> press, release;
    };
    const Source sources[] = {
        {"left mouse",
         [] {
             ScriptedInput::PointerDown({5.0f, 5.0f});
         },
         [] { ScriptedInput::PointerUp(); }},
        {"left ctrl", [] { ScriptedInput::KeyPress(KeyCode::LeftControl); },
         [] { ScriptedInput::KeyRelease(KeyCode::LeftControl); }},
        {"controller A", [&] { ScriptedInput::ControllerButtonDown(pad, SDL_CONTROLLER_BUTTON_A); },
         [&] { ScriptedInput::ControllerButtonUp(pad, SDL_CONTROLLER_BUTTON_A); }},
    };
    // Delivers the queued connection before the first source is pressed.
    Frame();
    // A source is released and given one more frame before the next one starts, so a passing check
    // can come from that source alone.
    for (const Source& s : sources) {
        s.press();
        Frame();
        EXPECT_TRUE(Input::GetButtonDown("Fire1")) << s.name;
        EXPECT_TRUE(Input::GetButton("Fire1")) << s.name;
        Frame();
        EXPECT_FALSE(Input::GetButtonDown("Fire1")) << s.name;
        EXPECT_TRUE(Input::GetButton("Fire1")) << s.name;
        s.release();
        Frame();
        EXPECT_TRUE(Input::GetButtonUp("Fire1")) << s.name;
        EXPECT_FALSE(Input::GetButton("Fire1")) << s.name;
        Frame();
        EXPECT_FALSE(Input::GetButtonUp("Fire1")) << s.name;
    }
    // The release gets no frame of its own; in the next pass it is applied together with the next
    // key's press.
    for (KeyCode notFire : {KeyCode::RightControl, KeyCode::Space}) {
        ScriptedInput::KeyPress(notFire);
        Frame();
        EXPECT_FALSE(Input::GetButton("Fire1")) << static_cast<int>(notFire);
        ScriptedInput::KeyRelease(notFire);
    }
}

// Space is held while asking, so that a silent fallback from "Jump" to the space bar would show.
// The error list is compared whole, so each query must log exactly one line, in call order.
TEST_F(KeyTest, UnknownAxisOrButtonIsReportedNotGuessed) {
    LogCapture log;
    ScriptedInput::KeyPress(KeyCode::Space);
    Frame();
    EXPECT_EQ(Input::GetAxis("Jump"), 0.0f);
    EXPECT_FALSE(Input::GetButtonDown("Jump"));
    EXPECT_EQ(log.Texts(LogLevel::Error), (std::vector<std::string>{"Input axis 'Jump' is not set up",
                                                                    "Input button 'Jump' is not set up"}));
}

TEST_F(KeyTest, JoystickNamesFollowPlugAndUnplug) {
    // The ids are returned at once, before the runtime has seen the connections. Names come in
    // connection order, and removing the first pad closes the gap instead of leaving an empty
    // entry.
    const SDL_JoystickID first = ScriptedInput::ConnectController("Wireless Controller");
    const SDL_JoystickID second = ScriptedInput::ConnectController("8BitDo Pro 2");
    EXPECT_TRUE(Input::GetJoystickNames().empty()) << "plugging arrives with the next frame";
    Frame();
    EXPECT_EQ(Input::GetJoystickNames(), (std::vector<std::string>{"Wireless Controller", "8BitDo Pro 2"}));
    ScriptedInput::DisconnectController(first);
    Frame();
    EXPECT_EQ(Input::GetJoystickNames(), std::vector<std::string>{"8BitDo Pro 2"});
    ScriptedInput::ControllerButtonDown(first, SDL_CONTROLLER_BUTTON_A); // gone: ignored
    Frame();
    EXPECT_FALSE(Input::GetButton("Fire1"));
    ScriptedInput::DisconnectController(second);
    Frame();
    EXPECT_TRUE(Input::GetJoystickNames().empty());
}
