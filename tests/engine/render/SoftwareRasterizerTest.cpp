/*
 * Draws single triangles into a 32 x 16 pixel buffer in memory and counts how many pixels hold an
 * exact packed colour. That makes coverage, blending and the handling of extreme input measurable
 * without a renderer or a camera. Pixels are packed with alpha in the top byte and red in the
 * lowest, so opaque red is 0xff0000ff.
 */
#include "engine/render/SoftwareRasterizer.h"
#include "engine/render/Texture2D.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

using namespace Engine;

namespace {

class SoftwareRasterizerTest : public ::testing::Test {
protected:
    static constexpr std::uint32_t kBackground = 0xff000000u; // opaque black
    std::vector<std::uint32_t> pixels = std::vector<std::uint32_t>(32 * 16, kBackground);
    // Points into the vector above, which must therefore be declared first and never be resized.
    PixelBuffer buffer{pixels.data(), 32, 16, 32};

    void Triangle(Vec2 a, Vec2 b, Vec2 c, const Rgba& color = Colors::Red, const Texture2D* texture = nullptr,
                  Vec2 uvScale = {1.0f, 1.0f}) {
        // The first corner gets texture coordinate (0, 0), the second moves along u and the third
        // along v; the clip rectangle is the whole buffer.
        SoftwareRasterizer::DrawTriangle(buffer, texture, {a, color, {0, 0}}, {b, color, {uvScale.x, 0}},
                                         {c, color, {0, uvScale.y}}, {0, 0, 32, 16});
    }
    int Count(std::uint32_t value) const {
        return static_cast<int>(std::count(pixels.begin(), pixels.end(), value));
    }
};

TEST_F(SoftwareRasterizerTest, TwoHalvesOfAQuadCoverEachPixelOnce) {
    // Half-transparent red: a pixel blended twice would come out brighter.
    const Rgba half{1, 0, 0, 0.5f};
    // The two triangles share a diagonal, and each pixel centre on or near it must go to exactly
    // one of them. Centres lie at .5: 2.5 is the first past 2.3 and 29.5 the last before 29.6,
    // which gives 28 columns.
    Triangle({2.3f, 1.7f}, {29.6f, 1.7f}, {29.6f, 14.2f}, half);
    Triangle({2.3f, 1.7f}, {29.6f, 14.2f}, {2.3f, 14.2f}, half);
    const std::uint32_t once = 0xff000080u; // red 128 over black; centres x 2..29, y 2..13
    EXPECT_EQ(Count(once), 28 * 12);
    EXPECT_EQ(Count(kBackground), 32 * 16 - 28 * 12);
}

TEST_F(SoftwareRasterizerTest, FarAwayVerticesStillCoverTheTarget) {
    // Products of such coordinates reach 1e40, beyond the range of a float, so edge tests in plain
    // float arithmetic would overflow.
    Triangle({-1e20f, -1e20f}, {1e20f, -1e20f}, {0.0f, 1e20f});
    EXPECT_EQ(Count(0xff0000ffu), 32 * 16);
}

TEST_F(SoftwareRasterizerTest, BrokenVerticesAndTextureCoordinatesDrawNothingOrStayInside) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Triangle({nan, 0}, {10, 0}, {0, 10});
    Triangle({0, 0}, {10, 0}, {10, 0}); // no area
    EXPECT_EQ(Count(kBackground), 32 * 16);
    Texture2D texture(2, 2);
    texture.Fill(Colors::Green);
    Triangle({0, 0}, {32, 0}, {0, 16}, Colors::White, &texture, {1e30f, nan}); // sampling is clamped
    // The triangle covers about half of the 512 pixels; 200 leaves room for its edges. Every texel
    // is green, so it does not matter which one is sampled.
    EXPECT_GT(Count(0xff00ff00u), 200);
}

// An opaque texture is copied without blending; a translucent texel, a tint with alpha or a texture
// changed to translucent after it was drawn must blend again.
TEST_F(SoftwareRasterizerTest, OpaqueTexturesReplaceAndTranslucentOnesBlend) {
    struct Case {
        const char* what;
        Rgba texel;
        Rgba tint;
        std::uint32_t expected; // over opaque black
    } cases[] = {
        {"opaque, untinted", Colors::Green, Colors::White, 0xff00ff00u},
        {"opaque, tinted opaque", Colors::Green, Rgba{0.5f, 0.5f, 0.5f, 1.0f}, 0xff008000u},
        {"opaque, tinted half", Colors::Green, Rgba{1, 1, 1, 0.5f}, 0xff008000u},
        {"half texel", Rgba{0, 1, 0, 0.5f}, Colors::White, 0xff008000u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Texture2D texture(1, 1);
        texture.Fill(Colors::Green);
        texture.Apply();
        std::fill(pixels.begin(), pixels.end(), kBackground);
        // Drawing the texture while it is opaque comes first, so anything remembered about its
        // opacity has to be renewed by the later Apply().
        Triangle({0, 0}, {32, 0}, {0, 16}, Colors::White, &texture); // drawn once opaque
        texture.Fill(c.texel);
        texture.Apply();
        // The buffer is cleared again because the expected values assume blending over black: half
        // of green gives 0x80.
        std::fill(pixels.begin(), pixels.end(), kBackground);
        Triangle({0, 0}, {32, 0}, {32, 16}, c.tint, &texture);
        Triangle({0, 0}, {32, 16}, {0, 16}, c.tint, &texture);
        EXPECT_EQ(Count(c.expected), 32 * 16);
    }
}

} // namespace
