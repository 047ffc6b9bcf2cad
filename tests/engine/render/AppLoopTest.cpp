/*
 * Drives an AppLoop over a Runtime, both in memory and in a window, and checks how many frames
 * run, which time step each one gets and what stops or pauses them. A counting component placed in
 * the scene records the updates and the last delta time, so the tests see the loop from the game's
 * side. The runtime is declared before the loop in each test and so outlives it.
 */
#include "engine/render/AppLoop.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/HeadlessTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/Texture2D.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

using namespace Engine;

namespace {

struct FrameCounter : Component {
    int updates = 0;
    float lastDt = 0.0f;
    void Update() override {
        ++updates;
        lastDt = GetRuntime().DeltaTime();
    }
};

AppLoopOptions Headless(int frames) {
    AppLoopOptions options;
    options.display.headless = true;
    options.frames = frames;
    return options;
}

TEST(AppLoop, HeadlessRunStepsExactFramesAndWritesTheLastOne) {
    Runtime rt;
    SceneObject* cam = rt.CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>()->SetBackgroundColor(Colors::Green);
    auto* counter = rt.CreateObject("counter")->AddComponent<FrameCounter>();

    const auto path = std::filesystem::temp_directory_path() / "tolvane_apploop_test.png";
    // Removes a leftover from an earlier run, so the picture read back below can only come from
    // this one.
    std::filesystem::remove(path);
    AppLoopOptions options = Headless(3);
    // A quarter is exact in binary, so three steps add up to exactly 0.75 for the comparison in
    // double.
    options.headlessStep = 0.25f;
    options.screenshotPath = path.string();
    {
        AppLoop loop(rt, options);
        EXPECT_TRUE(loop.Target().Headless());
        EXPECT_EQ(TextRenderer::Current(), &loop.Text());
        EXPECT_EQ(loop.Run(), 3);
    }
    EXPECT_EQ(counter->updates, 3);
    EXPECT_FLOAT_EQ(counter->lastDt, 0.25f);
    EXPECT_DOUBLE_EQ(rt.TimeSinceStart(), 0.75);

    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    std::filesystem::remove(path);
    const auto shot = Texture2D::FromPNG(bytes);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->Width(), 540);
    EXPECT_EQ(shot->Height(), 960);
    // No object in the scene draws anything, so the middle pixel shows the camera's background.
    EXPECT_EQ(shot->GetPixel(270, 480), Colors::Green);
}

TEST(AppLoop, QuitStopsTheRun) {
    Runtime rt;
    // A count of 0 sets no frame limit here, so it is the queued quit that has to end the run.
    AppLoop loop(rt, Headless(0));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    static_cast<HeadlessTarget&>(loop.Target()).QueueEvent(quit);
    EXPECT_EQ(loop.Run(), 1); // the frame that read the event
    EXPECT_FALSE(loop.Frame());
}

TEST(AppLoop, MinimisedWindowPausesTheGameUntilRestored) {
    // SDL reads this variable when its video part starts, so it must be set before the loop opens
    // a window.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    Runtime rt;
    auto* counter = rt.CreateObject("counter")->AddComponent<FrameCounter>();
    AppLoop loop(rt, {});
    EXPECT_FALSE(loop.Target().Headless());
    ASSERT_TRUE(loop.Frame());
    EXPECT_EQ(counter->updates, 1);

    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_MINIMIZED;
    loop.Target().Dispatch(e);
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(loop.Frame());
    EXPECT_EQ(counter->updates, 1);
    EXPECT_EQ(rt.FrameCount(), 1u);

    e.window.event = SDL_WINDOWEVENT_RESTORED;
    SDL_PushEvent(&e); // arrives through the paused loop's event pump
    ASSERT_TRUE(loop.Frame());
    // The first of these two frames is still paused and only reads the restore event; the second
    // steps the game, so the count goes from 1 to 2.
    ASSERT_TRUE(loop.Frame());
    EXPECT_EQ(counter->updates, 2);
    // The time spent minimised must not reach the game as one long step.
    EXPECT_LE(counter->lastDt, AppLoop::kMaxFrameStep);
}

TEST(AppLoop, MissingFontIsAStartUpError) {
    Runtime rt;
    AppLoopOptions options = Headless(1);
    // The loop's constructor has to throw, and its message must name the path that could not be
    // used.
    options.fonts = FontPaths{{"/no/such/font.ttf"}, {}};
    try {
        AppLoop loop(rt, options);
        FAIL() << "expected an error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("/no/such/font.ttf"), std::string::npos) << e.what();
    }
}

} // namespace
