/*
 * Draws one list of random triangles with the single-thread rasterizer and again split into bands,
 * then demands identical pixels and batch counts. The generator has a fixed seed, so each run
 * compares the same list. A second test bounds the default number of bands.
 */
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

TEST(BandedRasterizer, SmallTargetsUseOneBand) {
    EXPECT_EQ(BandedRasterizer::DefaultBands(40), 1);
    EXPECT_GE(BandedRasterizer::DefaultBands(960), 1);
    EXPECT_LE(BandedRasterizer::DefaultBands(960), 4);
}

} // namespace
