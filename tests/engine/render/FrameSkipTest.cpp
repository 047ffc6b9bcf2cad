// A window draws and presents only frames whose picture changed.
#include "RenderScene.h"

#include "engine/render/Renderer.h"

#include <filesystem>
#include <functional>

using namespace Engine;
using TestSupport::SolidTexture;

namespace {

// A window stand-in: draws in memory like the headless target, but counts presents and is not
// headless, so the renderer treats it like a real window.
class CountingWindow : public RenderTarget {
public:
    Int2 PixelSize() const override { return m_pixels.PixelSize(); }
    bool Headless() const override { return false; }
    void Clear(const Rgba& c) override { m_pixels.Clear(c); }
    void FillRect(const PixelRect& r, const Rgba& c) override { m_pixels.FillRect(r, c); }
    void Draw(const DrawList& list, const PixelRect* clip, RenderStats& stats) override {
        m_pixels.Draw(list, clip, stats);
    }
    void Present() override { ++presents; }
    std::unique_ptr<Texture2D> ReadPixels() const override { return m_pixels.ReadPixels(); }
    Rgba PixelAt(int x, int y) const { return m_pixels.PixelAt(x, y); }
    int presents = 0;

private:
    HeadlessTarget m_pixels{540, 960};
};

// Members are destroyed in reverse order, so the renderer goes before the window it was built on,
// and both go before the runtime.
struct FrameSkip : ::testing::Test {
    Runtime rt;
    CountingWindow window;
    Renderer renderer{window};
    // Points at a component that belongs to the scene; the fixture does not delete it.
    SpriteRenderer* sprite = nullptr;
    std::shared_ptr<Texture2D> texture = SolidTexture(Colors::Red);

    void SetUp() override {
        rt.AddSubsystem(&window);
        rt.AddSubsystem(&renderer);
        SceneObject* cam = rt.CreateObject("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<Camera>()->SetOrthographicSize(8.0f);
        // Size 8 at 9:16 shows 9 x 16 units, so a camera at (4.5, 8) puts a sprite at the same x
        // and y on the middle pixel, (270, 480).
        cam->GetTransform().SetPosition({4.5f, 8.0f, -1.0f});
        SceneObject* o = rt.CreateObject("s");
        o->GetTransform().SetPosition({4.5f, 8.0f, 0.0f});
        sprite = o->AddComponent<SpriteRenderer>();
        sprite->SetSprite(Sprite::Create(texture, {}, {0.5f, 0.5f}, 4.0f));
    }
    void TearDown() override { // they go before the runtime does
        rt.RemoveSubsystem(&renderer);
        rt.RemoveSubsystem(&window);
    }
    // Steps the runtime and returns how many of those frames reached the window. It counts from
    // the value at the call, so earlier frames do not matter and nothing has to be reset.
    int PresentsOf(int frames) {
        const int before = window.presents;
        for (int i = 0; i < frames; ++i)
            rt.Step(1.0f / 60.0f);
        return window.presents - before;
    }
};

} // namespace

TEST_F(FrameSkip, UnchangedFramesAreNotDrawnAndEveryKindOfChangeIs) {
    // The first frame has no earlier picture to match, so it must be shown.
    EXPECT_EQ(PresentsOf(1), 1);
    EXPECT_EQ(PresentsOf(5), 0);
    EXPECT_FALSE(renderer.FrameDrawn());
    struct Change {
        const char* what;
        std::function<void(FrameSkip&)> apply;
    };
    // The changes build on each other, since the scene is not reset between rows. Hiding the
    // sprite therefore comes after the rows that need it visible: moving, tinting or repainting a
    // hidden sprite would leave the picture as it was.
    const Change changes[] = {
        {"moved",
         [](FrameSkip& f) {
             f.sprite->GetTransform().SetPosition({4.0f, 8.0f, 0.0f});
         }},
        {"tinted", [](FrameSkip& f) { f.sprite->SetColor(Colors::Green); }},
        {"pixels applied",
         [](FrameSkip& f) {
             // The sprite, the texture object and its size stay the same and only the pixels
             // differ, so comparing positions or texture pointers would not notice this change.
             f.texture->Fill(Colors::Blue);
             f.texture->Apply();
         }},
        {"hidden", [](FrameSkip& f) { f.sprite->SetEnabled(false); }},
        {"ui drawn",
         [](FrameSkip& f) {
             // This is drawn straight into the overlay list and has no object in the scene, so the
             // comparison must cover that list as well.
             f.renderer.OverlayDrawList().AddQuad(nullptr, {0, 0}, {9, 9}, {0, 0}, {1, 1}, Colors::White);
         }},
        {"window exposed",
         [](FrameSkip& f) {
             SDL_Event e{};
             e.type = SDL_WINDOWEVENT;
             e.window.event = SDL_WINDOWEVENT_EXPOSED;
             f.window.Dispatch(e);
         }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        c.apply(*this);
        // One frame per change, so a change that went unnoticed fails under its own name in the
        // trace.
        EXPECT_EQ(PresentsOf(1), 1);
        EXPECT_TRUE(renderer.FrameDrawn());
    }
    EXPECT_EQ(PresentsOf(1), 0); // the overlay is drawn once per frame it is filled: now it is gone
    EXPECT_EQ(PresentsOf(3), 0);
}

TEST_F(FrameSkip, ARecycledTextureAddressStillCountsAsNewPixels) {
    // Shows the red sprite once, so the next frame has a picture to be compared with.
    PresentsOf(1);
    // Same size and place, a new texture: its version differs even if the allocator reuses memory.
    texture = SolidTexture(Colors::Blue);
    sprite->SetSprite(Sprite::Create(texture, {}, {0.5f, 0.5f}, 4.0f));
    EXPECT_EQ(PresentsOf(1), 1);
    EXPECT_TRUE(TestSupport::Near(window.PixelAt(270, 480), Colors::Blue));
}

TEST_F(FrameSkip, AScreenshotOfAStillWindowIsStillWritten) {
    // The first frame is presented and the second skipped, so the window is already still when the
    // screenshot is asked for.
    PresentsOf(2);
    const std::string path = ::testing::TempDir() + "still.png";
    ASSERT_TRUE(renderer.SaveScreenshot(path));
    // Nothing in the scene has changed; the pending screenshot alone makes this frame count as one
    // to draw. The file is looked for only after the frame.
    EXPECT_EQ(PresentsOf(1), 1);
    EXPECT_TRUE(std::filesystem::exists(path));
    std::filesystem::remove(path);
}
