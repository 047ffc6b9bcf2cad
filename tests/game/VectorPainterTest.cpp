/*
 * Draws shapes on small canvases and checks them in two ways: single pixels at telling places, and
 * the summed alpha against the area known from geometry. Pixel centres lie at half coordinates and
 * row 0 is the bottom row, which is what the chosen pixels rely on. Tolerances on the sums allow
 * for the softened edges. The later tests cover blending, gradients, clipping and the conversion
 * to an 8-bit texture, with and without dither.
 */
#include "game/VectorPainter.h"

#include "engine/render/Texture2D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using Engine::Rgba;
using Engine::Vec2;
using Tolvane::VectorPainter;

namespace {

constexpr Rgba kWhite = Engine::Colors::White;

// Total coverage in pixels. For an opaque shape on a transparent canvas each pixel adds the
// fraction of it that is covered, so the sum approximates the shape's area.
float AlphaSum(const VectorPainter& p) {
    float sum = 0.0f;
    for (int y = 0; y < p.Height(); ++y)
        for (int x = 0; x < p.Width(); ++x)
            sum += p.Pixel(x, y).a;
    return sum;
}

TEST(VectorPainterTest, CircleCoversItsAreaWithSoftRim) {
    VectorPainter p(64, 64);
    // The centre falls on the middle of pixel (32, 32). Pixel (32, 53) is then 21 away, outside
    // the radius of 20, and pixel (52, 32) is exactly 20 away, so the rim cuts it about in half.
    p.FillCircle({32.5f, 32.5f}, 20.0f, kWhite);
    EXPECT_NEAR(AlphaSum(p), std::numbers::pi_v<float> * 400.0f, 400.0f * 0.01f);
    EXPECT_FLOAT_EQ(p.Pixel(32, 32).a, 1.0f);
    EXPECT_FLOAT_EQ(p.Pixel(32, 53).a, 0.0f); // past the rim
    // The pixel straddling the rim on the right is partly covered: the edge is anti-aliased.
    const float rim = p.Pixel(52, 32).a;
    EXPECT_GT(rim, 0.2f);
    EXPECT_LT(rim, 0.8f);
}

TEST(VectorPainterTest, LineHasRoundCapsNotSquareOnes) {
    VectorPainter p(64, 64);
    // Width 16 means a radius of 8 around the segment. Pixel (13, 32) lies about 6.5 from the left
    // end and is filled; pixel (13, 38) is 6.5 away on both axes, about 9.2 in all, so a round cap
    // misses it where a square one would not.
    p.Line({20.0f, 32.0f}, {44.0f, 32.0f}, 16.0f, kWhite);
    EXPECT_FLOAT_EQ(p.Pixel(13, 32).a, 1.0f); // within the cap straight past the end
    EXPECT_FLOAT_EQ(p.Pixel(13, 38).a, 0.0f); // where a square cap's corner would be
    EXPECT_FLOAT_EQ(p.Pixel(32, 38).a, 1.0f); // the body is the full width
    EXPECT_FLOAT_EQ(p.Pixel(32, 41).a, 0.0f);
    // Area of a capsule: the rectangle plus one circle.
    EXPECT_NEAR(AlphaSum(p), 24.0f * 16.0f + std::numbers::pi_v<float> * 64.0f, 6.0f);
}

TEST(VectorPainterTest, ZeroLengthLineIsADot) {
    VectorPainter p(32, 32);
    // Both ends coincide, so the segment has no direction to work from. What remains is the two
    // caps, a disc of radius 5 with an area of about 78.5.
    p.Line({16.0f, 16.0f}, {16.0f, 16.0f}, 10.0f, kWhite);
    EXPECT_NEAR(AlphaSum(p), std::numbers::pi_v<float> * 25.0f, 2.0f);
}

TEST(VectorPainterTest, RoundedRectCutsOnlyItsCorners) {
    VectorPainter p(40, 40);
    p.FillRoundedRect({0.0f, 0.0f}, {40.0f, 40.0f}, 12.0f, kWhite);
    EXPECT_FLOAT_EQ(p.Pixel(0, 0).a, 0.0f);
    EXPECT_FLOAT_EQ(p.Pixel(39, 39).a, 0.0f);
    EXPECT_FLOAT_EQ(p.Pixel(20, 0).a, 1.0f);
    EXPECT_FLOAT_EQ(p.Pixel(0, 20).a, 1.0f);
    // Each corner loses a square minus a quarter circle.
    EXPECT_NEAR(AlphaSum(p), 1600.0f - (4.0f - std::numbers::pi_v<float>)*144.0f, 3.0f);

    VectorPainter square(40, 40);
    // A radius of zero must leave the corner pixel fully covered, with no softening.
    square.FillRoundedRect({0.0f, 0.0f}, {40.0f, 40.0f}, 0.0f, kWhite);
    EXPECT_FLOAT_EQ(square.Pixel(0, 0).a, 1.0f);
}

TEST(VectorPainterTest, OversizedRadiusMakesAStadiumNotGarbage) {
    VectorPainter p(60, 20);
    // The radius is limited to half the shorter side, here 10. That leaves a 40 x 20 middle and
    // two half discs of radius 10, about 1114 pixels.
    p.FillRoundedRect({0.0f, 0.0f}, {60.0f, 20.0f}, 100.0f, kWhite);
    EXPECT_FLOAT_EQ(p.Pixel(30, 10).a, 1.0f);
    EXPECT_FLOAT_EQ(p.Pixel(0, 0).a, 0.0f);
    EXPECT_NEAR(AlphaSum(p), 40.0f * 20.0f + std::numbers::pi_v<float> * 100.0f, 4.0f);
}

TEST(VectorPainterTest, StrokeAndRingLeaveTheMiddleEmpty) {
    VectorPainter p(40, 40);
    // The stroke lies wholly inside the rectangle: with a width of 4, the row centred at 1.5 is
    // covered and the row centred at 5.5 is not.
    p.StrokeRoundedRect({0.0f, 0.0f}, {40.0f, 40.0f}, 8.0f, 4.0f, kWhite);
    EXPECT_FLOAT_EQ(p.Pixel(20, 20).a, 0.0f);
    EXPECT_FLOAT_EQ(p.Pixel(20, 1).a, 1.0f);
    EXPECT_FLOAT_EQ(p.Pixel(20, 5).a, 0.0f);

    VectorPainter r(40, 40);
    // The radius runs to the middle of the band, which therefore spans 10 to 14. Its area is the
    // circumference at 12 times the width of 4, about 302.
    r.Ring({20.0f, 20.0f}, 12.0f, 4.0f, kWhite);
    EXPECT_FLOAT_EQ(r.Pixel(20, 20).a, 0.0f);
    EXPECT_FLOAT_EQ(r.Pixel(32, 20).a, 1.0f);
    EXPECT_NEAR(AlphaSum(r), 2.0f * std::numbers::pi_v<float> * 12.0f * 4.0f, 3.0f);
}

TEST(VectorPainterTest, SoftCircleFadesFromCentreToRim) {
    VectorPainter p(64, 64);
    p.SoftCircle({32.0f, 32.0f}, 30.0f, kWhite);
    // These samples lie about 0.7, 15.5 and 29.5 from the centre of a circle with radius 30.
    const float centre = p.Pixel(32, 32).a, mid = p.Pixel(47, 32).a, rim = p.Pixel(61, 32).a;
    EXPECT_GT(centre, 0.95f);
    EXPECT_GT(centre, mid);
    EXPECT_GT(mid, rim);
    EXPECT_LT(rim, 0.01f);
}

TEST(VectorPainterTest, BlendsStraightAlphaWithoutDarkFringes) {
    VectorPainter p(4, 1, Rgba(1.0f, 1.0f, 1.0f, 0.0f));
    // One opaque black pixel beside three transparent white ones lets a single fill show both
    // blending cases.
    p.SetPixel(0, 0, Engine::Colors::Black);
    p.FillRoundedRect({0.0f, 0.0f}, {4.0f, 1.0f}, 0.0f, Rgba(1.0f, 1.0f, 1.0f, 0.5f));
    const Rgba overBlack = p.Pixel(0, 0);
    // Half of white plus half of black gives 0.5, and the opaque pixel stays opaque.
    EXPECT_NEAR(overBlack.r, 0.5f, 1e-5f);
    EXPECT_NEAR(overBlack.a, 1.0f, 1e-5f);
    // Over a transparent pixel the colour stays the source's own; only alpha is partial.
    const Rgba overClear = p.Pixel(1, 0);
    EXPECT_NEAR(overClear.r, 1.0f, 1e-5f);
    EXPECT_NEAR(overClear.a, 0.5f, 1e-5f);
    // Two half layers give three quarters.
    p.FillRoundedRect({0.0f, 0.0f}, {4.0f, 1.0f}, 0.0f, Rgba(1.0f, 1.0f, 1.0f, 0.5f));
    EXPECT_NEAR(p.Pixel(2, 0).a, 0.75f, 1e-5f);
}

TEST(VectorPainterTest, VerticalGradientRunsBottomToTop) {
    VectorPainter p(3, 11);
    // The end colours sit exactly on the first and last rows, so with 11 rows row 5 is the exact
    // middle: red 0.5 and green 0.25.
    p.FillVerticalGradient(Rgba(0.0f, 0.0f, 0.0f, 1.0f), Rgba(1.0f, 0.5f, 0.0f, 1.0f));
    EXPECT_FLOAT_EQ(p.Pixel(1, 0).r, 0.0f);
    EXPECT_FLOAT_EQ(p.Pixel(1, 10).r, 1.0f);
    EXPECT_NEAR(p.Pixel(2, 5).r, 0.5f, 1e-5f);
    EXPECT_NEAR(p.Pixel(0, 5).g, 0.25f, 1e-5f);

    VectorPainter shape(10, 10);
    // With two colours the first belongs to the bottom of the shape and the second to the top.
    shape.FillRoundedRect({0.0f, 0.0f}, {10.0f, 10.0f}, 0.0f, Engine::Colors::Black, kWhite);
    EXPECT_LT(shape.Pixel(5, 0).r, 0.1f);
    EXPECT_GT(shape.Pixel(5, 9).r, 0.9f);
}

TEST(VectorPainterTest, ShapesOffTheCanvasAreClipped) {
    VectorPainter p(8, 8);
    // This circle lies entirely off the canvas and must add nothing. The line starts and ends
    // outside but crosses it, covering x from 3 to 5, so column 4 is full from bottom to top and
    // column 0 stays clear.
    p.FillCircle({-50.0f, -50.0f}, 10.0f, kWhite);
    p.Line({4.0f, -100.0f}, {4.0f, 100.0f}, 2.0f, kWhite);
    EXPECT_FLOAT_EQ(p.Pixel(4, 0).a, 1.0f);
    EXPECT_FLOAT_EQ(p.Pixel(4, 7).a, 1.0f);
    EXPECT_FLOAT_EQ(p.Pixel(0, 0).a, 0.0f);
}

TEST(VectorPainterTest, TextureKeepsOrientationAndBytes) {
    VectorPainter p(4, 3);
    p.SetPixel(1, 0, Rgba(1.0f, 0.0f, 0.0f, 1.0f)); // bottom row
    p.SetPixel(2, 2, Rgba(0.0f, 0.0f, 1.0f, 0.5f)); // top row
    const auto texture = p.ToTexture();
    ASSERT_EQ(texture->Width(), 4);
    ASSERT_EQ(texture->Height(), 3);
    EXPECT_EQ(texture->GetPixel(1, 0), Rgba(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_NEAR(texture->GetPixel(2, 2).b, 1.0f, 1e-6f);
    // Half alpha is 127.5 in 8-bit steps and rounds up to 128.
    EXPECT_NEAR(texture->GetPixel(2, 2).a, 128.0f / 255.0f, 1e-6f);
    // Untouched pixels keep the clear colour: transparent white.
    EXPECT_EQ(texture->GetPixel(0, 1), Rgba(1.0f, 1.0f, 1.0f, 0.0f));
}

TEST(VectorPainterTest, DitherMovesNoChannelMoreThanOneStepAndKeepsTheMean) {
    VectorPainter p(16, 16);
    // Plain rounding puts 153.3 at 153 everywhere, while dither may lift a pixel to 154.
    const float green = 153.3f / 255.0f; // between two 8-bit steps
    p.Clear(Rgba(0.3f, green, 0.9f, 1.0f));
    const auto plain = p.ToTexture(false);
    const auto dithered = p.ToTexture(true);
    double mean = 0.0;
    int raised = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const Rgba a = plain->GetPixel(x, y), b = dithered->GetPixel(x, y);
            EXPECT_LE(std::fabs(a.g - b.g), 1.0f / 255.0f + 1e-6f);
            // Alpha is left out of the dither, so both textures must agree exactly.
            EXPECT_EQ(a.a, b.a);
            mean += b.g;
            raised += b.g > a.g ? 1 : 0;
        }
    // Some pixels, but not all 256, must be raised; otherwise the dither would do nothing or
    // merely shift the whole colour.
    EXPECT_GT(raised, 0);
    EXPECT_LT(raised, 256);
    EXPECT_NEAR(mean / 256.0, green, 0.5 / 255.0);
}

} // namespace
