#include "engine/render/BandedRasterizer.h"
#include "engine/render/Texture2D.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

using namespace Engine;

namespace {

struct Image {
    std::vector<std::uint32_t> pixels;
    PixelBuffer buffer;
    // The buffer points into the vector, so pixels must be declared, and thus built, before it. A
    // copied Image would still point at the first one's memory.
    Image(int w, int h)
        : pixels(static_cast<std::size_t>(w) * h, 0xff203040u), buffer{pixels.data(), w, h, w} {}
};

// Overlapping triangles of every kind (plain, textured, tinted, translucent, gradient, clipped) that
// straddle band edges: drawn in bands they must give exactly the single-thread frame.
TEST(BandedRasterizer, BandsDrawExactlyTheSingleThreadFrame) {
    Texture2D texture(8, 8);
    // Texels whose x + y divides by 3 are fully transparent and the rest have alpha 0.8, so
    // texturing also exercises blending.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            texture.SetPixel(x, y, {x / 7.0f, y / 7.0f, 0.5f, (x + y) % 3 == 0 ? 0.0f : 0.8f});
    texture.Apply();

    std::mt19937 rng(7);
    // Corners may lie 20 units before the image's near edges and up to 24 past its far ones (280 -
    // 256).
    std::uniform_real_distribution<float> pos(-20.0f, 280.0f), unit(0.0f, 1.0f);
    DrawList list;
    for (int i = 0; i < 200; ++i) {
        if (i == 120)
            list.PushClipRect({30, 40}, {150, 90});
        const Rgba tint{unit(rng), unit(rng), unit(rng), unit(rng)};
        UIVertex v[3];
        // Every fifth triangle takes its own opaque colour at each corner; in the others the
        // corners share one tint of random alpha.
        for (UIVertex& vertex : v)
            vertex = {{pos(rng), pos(rng)},
                      i % 5 == 0 ? Rgba{unit(rng), unit(rng), unit(rng), 1.0f} : tint,
                      {unit(rng), unit(rng)}};
        static constexpr int kTriangle[3] = {0, 1, 2};
        list.AddTriangles(i % 2 ? &texture : nullptr, v, kTriangle);
    }
    list.PopClipRect();

    Image single(256, 256), banded(256, 256);
    const PixelRect whole{0, 0, 256, 256};
    const int batches = SoftwareRasterizer::Draw(single.buffer, list, whole);
    BandedRasterizer raster(4);
    EXPECT_EQ(raster.Draw(banded.buffer, list, whole), batches);
    EXPECT_EQ(SoftwareRasterizer::Batches(list, whole), batches);
    EXPECT_EQ(banded.pixels, single.pixels);
    // The workers are reused frame after frame.
    EXPECT_EQ(raster.Draw(banded.buffer, list, whole), batches);
    // Neither image is cleared first. Translucent triangles blend with what is already there, so
    // both must be drawn the same number of times to stay equal.
    SoftwareRasterizer::Draw(single.buffer, list, whole);
    EXPECT_EQ(banded.pixels, single.pixels);
}

// A frame drawn into a few regions on several threads (bands cut by the regions' pixels): each
// region gets exactly the single-thread frame, and nothing outside them is touched.
TEST(BandedRasterizer, RegionsOfAFrameDrawExactlyAndOnlyThere) {
    Texture2D texture(5, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            texture.SetPixel(x, y, {x / 4.0f, y / 2.0f, 0.3f, x == 2 ? 0.0f : 0.7f});
    texture.Apply();
    DrawList list;
    const Vec2 corners[4] = {{-30.5f, 10.2f}, {600.1f, -4.0f}, {590.7f, 500.3f}, {-12.0f, 480.9f}};
    list.AddQuad(&texture, corners, {0, 0}, {1, 1}, Colors::White);
    list.AddQuad(&texture, {100.5f, 50.25f}, {300, 400}, {0, 0}, {1, 1}, {0.9f, 0.5f, 1.0f, 0.6f});
    FrameDraw frame;
    frame.clear = {0.2f, 0.1f, 0.4f, 1.0f};
    frame.passes[frame.passCount++] = {&list, false, {}};
    const PixelRect regions[] = {{0, 0, 512, 160}, {32, 160, 96, 320}, {300, 200, 512, 480}};

    Image whole(512, 480), banded(512, 480);
    SoftwareRasterizer::DrawFrame(whole.buffer, frame, {0, 0, 512, 480});
    BandedRasterizer raster(4);
    ASSERT_GT(BandedRasterizer::BandsFor(512 * 160 + 64 * 160 + 212 * 280, 4), 1); // really banded
    raster.DrawFrame(banded.buffer, frame, regions);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 512; ++x) {
            bool inside = false;
            for (const PixelRect& r : regions)
                inside = inside || (x >= r.x0 && x < r.x1 && y >= r.y0 && y < r.y1);
            const std::uint32_t expected = inside ? whole.pixels[y * 512 + x] : 0xff203040u;
            ASSERT_EQ(banded.pixels[y * 512 + x], expected) << "at " << x << ", " << y;
        }
}

// Waking a thread costs more than a small job saves: the count follows the pixels to draw.
TEST(BandedRasterizer, SmallJobsStayOnOneThread) {
    EXPECT_EQ(BandedRasterizer::BandsFor(0, 4), 1);
    EXPECT_EQ(BandedRasterizer::BandsFor(32 * 32 * 20, 4), 1);
    EXPECT_EQ(BandedRasterizer::BandsFor(540 * 960, 4), 4);
    EXPECT_EQ(BandedRasterizer::BandsFor(540 * 960, 2), 2);
}

TEST(BandedRasterizer, SmallTargetsUseOneBand) {
    EXPECT_EQ(BandedRasterizer::DefaultBands(40), 1);
    EXPECT_GE(BandedRasterizer::DefaultBands(960), 1);
    EXPECT_LE(BandedRasterizer::DefaultBands(960), 4);
}

} // namespace
