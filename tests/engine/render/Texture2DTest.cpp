/*
 * Checks a CPU-side texture: where its pixels lie in memory, how it treats bad coordinates and
 * counts, when its version moves, and whether PNG encoding and decoding give back equal pixels.
 * Coordinates count rows from the bottom while the raw bytes start at the top, and several tests
 * pin down that difference. Failed calls must leave the earlier pixels in place.
 */
#include "engine/render/Texture2D.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

// Dividing whole byte values by 255 gives colours that an 8-bit channel can hold, so the tests can
// compare them with exact equality.
Rgba Px(int r, int g, int b, int a = 255) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

TEST(Texture2D, PixelZeroIsTheLowerLeftCorner) {
    Texture2D t(3, 2, TextureFormat::RGBA32);
    t.SetPixel(0, 0, Px(10, 20, 30, 40));
    // Raw bytes run top row first, so the bottom-left pixel is the first one of the second row.
    const auto data = t.Data();
    // A row is 3 pixels of 4 bytes, so byte 12 starts the second stored row, which is y = 0.
    // Offset 3 within the pixel is its alpha.
    EXPECT_EQ(data[3 * 4 + 0], 10);
    EXPECT_EQ(data[3 * 4 + 3], 40);
    EXPECT_EQ(t.GetPixel(0, 0), Px(10, 20, 30, 40));
    EXPECT_EQ(t.GetPixel(0, 1), Px(0, 0, 0, 0));
}

TEST(Texture2D, OutOfRangeWritesAreIgnoredAndReadsClear) {
    Texture2D t(2, 2, TextureFormat::RGB24);
    // Each pair lies just one step outside one edge, where a wrong comparison would write into a
    // neighbouring pixel or past the buffer.
    for (auto [x, y] : {std::pair{-1, 0}, {2, 0}, {0, -1}, {0, 2}})
        t.SetPixel(x, y, Px(255, 255, 255));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            EXPECT_EQ(t.GetPixel(x, y), Px(0, 0, 0)); // RGB24 reads opaque
    EXPECT_EQ(t.GetPixel(5, 5), Colors::Clear);
}

TEST(Texture2D, SetPixelsIsRowMajorFromTheBottomAndChecksTheCount) {
    Texture2D t(2, 2);
    const std::vector<Rgba> colors{Px(1, 0, 0), Px(2, 0, 0), Px(3, 0, 0), Px(4, 0, 0)};
    // Index 1 lands at (1, 0) and index 2 starts the next row up at (0, 1).
    ASSERT_TRUE(t.SetPixels(colors));
    EXPECT_EQ(t.GetPixel(1, 0), Px(2, 0, 0));
    EXPECT_EQ(t.GetPixel(0, 1), Px(3, 0, 0));
    // Three colours for four pixels are refused as a whole: (0, 0) keeps its 1 instead of taking
    // the first 9.
    EXPECT_FALSE(t.SetPixels(std::vector<Rgba>(3, Px(9, 9, 9))));
    EXPECT_EQ(t.GetPixel(0, 0), Px(1, 0, 0));
}

TEST(Texture2D, ApplyMarksANewVersion) {
    Texture2D t(1, 1);
    const auto v = t.Version();
    t.SetPixel(0, 0, Colors::Red);
    EXPECT_EQ(t.Version(), v); // writes alone are not uploaded
    t.Apply();
    EXPECT_GT(t.Version(), v);
}

class PngRoundTrip : public ::testing::TestWithParam<TextureFormat> {};

TEST_P(PngRoundTrip, KeepsEveryPixelExactly) {
    Texture2D t(5, 3, GetParam());
    // Red follows the column and green the row, both from 0 to 200, so swapped or flipped pixels
    // would show. Alpha runs from 60 to 180 and matters only for RGBA32, as RGB24 reads back
    // opaque.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            t.SetPixel(x, y, Px(x * 50, y * 100, 7, 60 + x * 30));
    const auto png = t.EncodeToPNG();
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png[1], 'P');
    EXPECT_EQ(png[2], 'N');
    EXPECT_EQ(png[3], 'G');
    std::string error;
    auto back = Texture2D::FromPNG(png, &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->Width(), 5);
    EXPECT_EQ(back->Height(), 3);
    EXPECT_EQ(back->Format(), GetParam());
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(back->GetPixel(x, y), t.GetPixel(x, y)) << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(Formats, PngRoundTrip,
                         ::testing::Values(TextureFormat::RGBA32, TextureFormat::RGB24));

TEST(Texture2D, BadPngDataIsReportedAndChangesNothing) {
    Texture2D t(2, 2);
    t.Fill(Colors::Red);
    std::string error;
    const std::vector<std::uint8_t> junk{1, 2, 3, 4, 5};
    EXPECT_FALSE(t.LoadPNG(junk, &error));
    EXPECT_EQ(error, "data is not a PNG image");
    EXPECT_FALSE(t.LoadPNG({}, &error));
    EXPECT_EQ(error, "PNG data is empty");
    auto png = t.EncodeToPNG();
    // Half the data still begins like a PNG, so this gets past the signature check and fails in
    // decoding, a later point than the junk above.
    png.resize(png.size() / 2); // truncated
    EXPECT_FALSE(t.LoadPNG(png, &error));
    EXPECT_NE(error.find("corrupt PNG image"), std::string::npos) << error;
    EXPECT_EQ(t.Width(), 2);
    EXPECT_EQ(t.GetPixel(1, 1), Colors::Red);
}

} // namespace
