/*
 * Runs the SDL window under the dummy video driver and compares its output with that of the
 * offscreen target. A scene of one camera and one sprite is drawn through both paths, and chosen
 * pixels must match. Other tests cover event delivery, opening a display from options and the
 * choice of a default window size. Screen size and the driver variable are shared by the whole
 * process, and targets must outlive the runtime or be removed from it first.
 */
#include "engine/render/Window.h"
#include "RenderScene.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/render/Display.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

using namespace Engine;
using TestSupport::Near;
using TestSupport::SolidTexture;

namespace {

// A camera over a 9 x 16 world (60 pixels a unit), a red sprite on a dark blue background.
SpriteRenderer* BuildScene(Runtime& rt, const std::shared_ptr<Texture2D>& texture) {
    SceneObject* camObj = rt.CreateObject("Main Camera");
    camObj->SetTag("MainCamera");
    auto* camera = camObj->AddComponent<Camera>();
    camera->SetOrthographicSize(8.0f);
    camera->SetBackgroundColor({0.0f, 0.0f, 0.4f, 1.0f});
    // Centring the 9 x 16 view here puts the world origin at the lower left corner. The sprite at
    // (2, 3) is then centred on pixel x = 2 * 60 = 120, and 960 - 3 * 60 = 780 from the top.
    camObj->GetTransform().SetPosition({4.5f, 8.0f, -1.0f});
    SceneObject* o = rt.CreateObject("sprite");
    o->GetTransform().SetPosition({2.0f, 3.0f, 0.0f});
    auto* sprite = o->AddComponent<SpriteRenderer>();
    sprite->SetSprite(Sprite::Create(texture, {}, {0.5f, 0.5f}, 4.0f)); // 1 x 1 unit
    return sprite;
}

Rgba PixelOf(const Texture2D& frame, int x, int y) {
    return frame.GetPixel(x, frame.Height() - 1 - y); // texture rows count from the bottom
}

// The dummy video driver stands in for a display: the window must come up without OpenGL.
TEST(Window, OpensUnderTheDummyDriverAndPumpsEvents) {
    // SDL reads this variable when its video part starts, so it must be set before the window is
    // built.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    Runtime rt;
    Window window;
    rt.AddSubsystem(&window);
    EXPECT_EQ(Screen::Width(), 540);
    EXPECT_EQ(Screen::Height(), 960);
    EXPECT_EQ(window.PixelSize(), Int2(540, 960));
    EXPECT_FALSE(window.Headless());
    EXPECT_FALSE(window.Minimised());
    ASSERT_NE(window.SdlRenderer(), nullptr);

    int events = 0;
    // The listener counts only the user event, so the quit event pushed after it must not raise
    // the count above 1. Both wait in SDL's queue until the step pumps it.
    window.AddEventListener([&](const SDL_Event& e) { events += e.type == SDL_USEREVENT; });
    SDL_Event user{};
    user.type = SDL_USEREVENT;
    SDL_PushEvent(&user);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    rt.Step(1.0f / 60.0f);
    EXPECT_EQ(events, 1);
    EXPECT_TRUE(rt.QuitRequested());
    // The window is declared after the runtime and so is destroyed first; without this removal the
    // runtime would call Shutdown on a dead object.
    rt.RemoveSubsystem(&window);
}

// The window path (SDL_Renderer, GPU texture copies) shows what the headless path shows, and
// pixel writes reach it only after Apply.
TEST(Window, DrawsTheSameFrameAsTheHeadlessTarget) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    const Rgba background{0.0f, 0.0f, 0.4f, 1.0f};
    // Declared outside the block so that the frame outlives the headless target it was read from.
    std::unique_ptr<Texture2D> headlessFrame;
    {
        HeadlessTarget target;
        Renderer renderer(target);
        Runtime rt; // goes first: it still calls the subsystems' Shutdown
        rt.AddSubsystem(&target);
        rt.AddSubsystem(&renderer);
        BuildScene(rt, SolidTexture(Colors::Red));
        rt.Step(1.0f / 60.0f);
        headlessFrame = target.ReadPixels();
    }
    Window window;
    Renderer renderer(window);
    Runtime rt;
    rt.AddSubsystem(&window);
    rt.AddSubsystem(&renderer);
    const auto texture = SolidTexture(Colors::Red);
    BuildScene(rt, texture);
    // This quad exists only in the window's scene, so its corner at the top left is checked by
    // itself and not against the headless frame.
    renderer.OverlayDrawList().AddQuad(nullptr, {0, 0}, {10, 10}, {0, 0}, {1, 1}, Colors::Green);
    const auto path = std::filesystem::temp_directory_path() / "tolvane_window_screenshot_test.png";
    // A file left by an earlier run would make the check that nothing is written before the step
    // fail.
    std::filesystem::remove(path);
    ASSERT_TRUE(renderer.SaveScreenshot(path.string())); // written with the next frame
    EXPECT_FALSE(std::filesystem::exists(path));
    rt.Step(1.0f / 60.0f);
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    std::filesystem::remove(path);
    const auto shot = Texture2D::FromPNG(bytes);
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->Width(), 540);
    // The sprite covers x from 90 to 150 and y from 750 to 810. The first three points are its
    // centre and spots 5 pixels inside two opposite corners; the others are background, the last
    // one in the far corner of the frame.
    for (auto [x, y] : {std::pair{120, 780}, {95, 755}, {145, 805}, {300, 300}, {539, 959}})
        EXPECT_TRUE(Near(PixelOf(*shot, x, y), PixelOf(*headlessFrame, x, y))) << x << "," << y;
    EXPECT_TRUE(Near(PixelOf(*shot, 120, 780), Colors::Red));
    EXPECT_TRUE(Near(PixelOf(*headlessFrame, 120, 780), Colors::Red));
    EXPECT_TRUE(Near(PixelOf(*shot, 300, 300), background));
    EXPECT_TRUE(Near(PixelOf(*shot, 5, 5), Colors::Green));

    // The fill changes only the pixels in memory, so the next frame still shows red; Apply is what
    // lets the following one turn blue.
    texture->Fill(Colors::Blue);
    rt.Step(1.0f / 60.0f);
    EXPECT_TRUE(Near(PixelOf(*window.ReadPixels(), 120, 780), Colors::Red)); // not applied
    texture->Apply();
    rt.Step(1.0f / 60.0f);
    EXPECT_TRUE(Near(PixelOf(*window.ReadPixels(), 120, 780), Colors::Blue));
}

TEST(Display, HeadlessOptionGivesAnOffscreenTargetOfTheSize) {
    DisplayOptions options;
    options.headless = true;
    options.width = 320;
    options.height = 200;
    auto target = OpenDisplay(options);
    EXPECT_TRUE(target->Headless());
    EXPECT_EQ(target->PixelSize(), Int2(320, 200));
    EXPECT_EQ(Screen::Width(), 320);
    // The screen size is global, so the usual 540 x 960 is put back for the tests that run after
    // this one.
    Screen::SetSize(540, 960);
}

} // namespace

namespace {

TEST(Window, TheDefaultSizeFitsTheDisplayAsAPortraitColumn) {
    struct Case {
        Int2 usable, expected;
    };
    // The expected heights are nine tenths of the usable height, held between 480 and 960, with a
    // 9:16 width: 1040 gives 936 and 526, while 1400 would give 1260 and is capped at 960. For 400
    // x 300 the minimum of 320 x 480 wins, although it is taller than the space.
    for (const Case& c : {Case{{1920, 1040}, {526, 936}}, Case{{2560, 1400}, {540, 960}},
                          Case{{1280, 680}, {344, 612}}, Case{{400, 300}, {320, 480}}}) {
        EXPECT_EQ(Window::FitDisplaySize(c.usable), c.expected) << c.usable.x << "x" << c.usable.y;
    }
}

} // namespace
