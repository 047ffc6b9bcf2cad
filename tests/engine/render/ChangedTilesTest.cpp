// A headless target redraws only the tiles whose drawing changed. Each step below changes one thing
// a pixel depends on; the target drawing changed tiles must then hold exactly the pixels of one
// that draws every frame whole.
#include "engine/render/HeadlessTarget.h"
#include "engine/render/Texture2D.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

using namespace Engine;

namespace {

// Texels of varied colour and alpha, so a shifted texel step or a missed blend shows.
void Paint(Texture2D& t, int seed) {
    for (int y = 0; y < t.Height(); ++y)
        for (int x = 0; x < t.Width(); ++x)
            t.SetPixel(x, y,
                       {((x * 3 + y + seed) % 7) / 6.0f, ((x + y * 5 + seed) % 5) / 4.0f, (x % 2) * 0.8f,
                        (x + y + seed) % 4 == 0 ? 0.0f : 0.6f + 0.1f * ((x + seed) % 4)});
    t.Apply();
}

struct Scene {
    Texture2D background{37, 29};
    Texture2D sprite{4, 4};
    Rgba clear{0.1f, 0.2f, 0.3f, 1.0f};
    Vec2 spriteAt{40.3f, 30.6f};
    Rgba tint{1, 1, 1, 0.8f};
    bool spriteFirst = false; // drawn under the second sprite instead of over it
    bool clipped = false;
    Vec2 clipAt{60, 50};
    PixelRect viewport{0, 0, 0, 0}; // empty: the whole target
    DrawList list;

    Scene() {
        Paint(background, 0);
        Paint(sprite, 3);
    }

    FrameDraw Build() {
        list.Clear();
        // Stretched by a fraction, a little turned and reaching off the left edge: spans start
        // outside the tiles that are redrawn, at a different texel phase on every row, so a texel
        // step counted from anywhere but the span's true start shows somewhere.
        const Vec2 corners[4] = {{-13.7f, 2.2f}, {215.1f, -9.4f}, {224.3f, 148.9f}, {-6.2f, 157.3f}};
        list.AddQuad(&background, corners, {0, 0}, {1, 1}, Colors::White);
        const auto second = [&] {
            list.AddQuad(&sprite, {70.5f, 40.25f}, {33, 29}, {0, 0}, {1, 1}, Colors::White);
        };
        if (spriteFirst)
            second();
        if (clipped)
            list.PushClipRect(clipAt, {50, 40});
        list.AddQuad(&sprite, spriteAt, {45.5f, 37.25f}, {0, 0}, {1, 1}, tint);
        if (clipped)
            list.PopClipRect();
        if (!spriteFirst)
            second();
        FrameDraw frame;
        frame.clear = clear;
        if (!viewport.Empty()) {
            frame.fill = viewport;
            frame.fillColor = {0.5f, 0.4f, 0.1f, 1.0f};
            frame.passes[frame.passCount++] = {&list, true, viewport};
        } else {
            frame.passes[frame.passCount++] = {&list, false, {}};
        }
        return frame;
    }
};

bool SamePixels(const HeadlessTarget& a, const HeadlessTarget& b) {
    const SDL_Surface* sa = a.Surface();
    const SDL_Surface* sb = b.Surface();
    for (int y = 0; y < sa->h; ++y)
        if (std::memcmp(static_cast<const std::uint8_t*>(sa->pixels) + y * sa->pitch,
                        static_cast<const std::uint8_t*>(sb->pixels) + y * sb->pitch,
                        static_cast<std::size_t>(sa->w) * 4) != 0)
            return false;
    return true;
}

TEST(ChangedTiles, EveryChangeRedrawsExactlyTheFrameDrawnWhole) {
    struct Step {
        const char* what;
        std::function<void(Scene&)> change;
        bool redraws; // whether any pixel has to be drawn again
    } steps[] = {
        {"the first frame", [](Scene&) {}, true},
        {"nothing changed", [](Scene&) {}, false},
        {"the sprite moves a fraction of a pixel", [](Scene& s) { s.spriteAt.x += 0.3f; }, true},
        {"the sprite moves across tiles", [](Scene& s) { s.spriteAt += Vec2(61.0f, 47.5f); }, true},
        {"the sprite's tint",
         [](Scene& s) {
             s.tint = {0.2f, 1.0f, 0.5f, 0.6f};
         },
         true},
        {"the background's pixels, in place", [](Scene& s) { Paint(s.background, 1); }, true},
        {"the sprites swap order", [](Scene& s) { s.spriteFirst = true; }, true},
        {"a clip rectangle", [](Scene& s) { s.clipped = true; }, true},
        {"the clip rectangle moves", [](Scene& s) { s.clipAt.x -= 7.0f; }, true},
        {"the clear colour",
         [](Scene& s) {
             s.clear = {0.9f, 0.1f, 0.1f, 1.0f};
         },
         true},
        {"a viewport",
         [](Scene& s) {
             s.viewport = {20, 10, 170, 120};
         },
         true},
        {"nothing changed again", [](Scene&) {}, false},
    };
    HeadlessTarget tiles(200, 150), whole(200, 150);
    whole.SetRedrawWhole(true);
    Scene scene;
    RenderStats stats;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change(scene);
        const FrameDraw frame = scene.Build();
        const long long before = tiles.PixelsDrawn();
        tiles.DrawFrame(frame, stats);
        whole.DrawFrame(frame, stats);
        EXPECT_TRUE(SamePixels(tiles, whole));
        const long long drawn = tiles.PixelsDrawn() - before;
        EXPECT_EQ(drawn > 0, step.redraws);
    }
    EXPECT_LT(tiles.PixelsDrawn(), whole.PixelsDrawn());
}

// Drawing outside DrawFrame (or straight into the pixels) leaves the kept tiles unknown: the next
// frame is drawn whole.
TEST(ChangedTiles, OtherDrawingMakesTheNextFrameWhole) {
    HeadlessTarget target(100, 80);
    Scene scene;
    RenderStats stats;
    target.DrawFrame(scene.Build(), stats);
    target.Clear(Colors::Green);
    const long long before = target.PixelsDrawn();
    target.DrawFrame(scene.Build(), stats);
    EXPECT_EQ(target.PixelsDrawn() - before, 100 * 80);
    HeadlessTarget fresh(100, 80);
    fresh.DrawFrame(scene.Build(), stats);
    EXPECT_TRUE(SamePixels(target, fresh));
}

} // namespace
