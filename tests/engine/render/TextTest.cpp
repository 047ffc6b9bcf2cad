/*
 * Renders short strings through a text renderer and checks the resulting textures by size, by
 * which pixels hold ink and by pointer identity. The fixture gives each test a fresh renderer, so
 * its render counts and cache sizes start at nothing. Cache tests compare those counters before
 * and after repeated calls, and the eviction test also needs a runtime whose steps advance the
 * frames. The last tests build font libraries from chosen paths, and the bold one needs a usable
 * default regular font on the machine.
 */
#include "engine/core/Runtime.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/TextRenderer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace Engine;

namespace {

std::vector<TextRun> Plain(const std::string& s) {
    return {{s, Colors::White}};
}

// Leftmost and rightmost columns holding any ink.
std::pair<int, int> InkColumns(const Texture2D& t) {
    // These starting values mean a texture without ink gives {width, -1}, so the left column ends
    // up greater than the right one. Alpha must exceed 0.5, so faint antialiased edges do not
    // count as ink.
    int lo = t.Width(), hi = -1;
    for (int y = 0; y < t.Height(); ++y)
        for (int x = 0; x < t.Width(); ++x)
            if (t.GetPixel(x, y).a > 0.5f) {
                lo = std::min(lo, x);
                hi = std::max(hi, x);
            }
    return {lo, hi};
}

class TextRendererTest : public ::testing::Test {
protected:
    TextRenderer text;
};

TEST_F(TextRendererTest, RendersInkAndMeasuresTheSameSize) {
    const auto runs = Plain("Hello");
    const TextStyle style{32, 0.0f, TextAlign::Left, false};
    const Texture2D* t = text.Render(runs, style);
    ASSERT_NE(t, nullptr);
    // Measure has to agree with the texture exactly, since a layout that measures first and draws
    // later relies on both giving one size.
    EXPECT_EQ(text.Measure(runs, style), Vec2(t->Width(), t->Height()));
    EXPECT_GT(t->Width(), 50);
    EXPECT_GE(t->Height(), 32);
    const auto [lo, hi] = InkColumns(*t);
    EXPECT_LT(lo, 6);
    EXPECT_GT(hi, t->Width() - 6);
    EXPECT_EQ(TextRenderer::Current(), &text);
}

TEST_F(TextRendererTest, EmptyTextGivesNothing) {
    // No runs and a single run of empty text are separate cases, and both give null instead of a
    // texture of zero size.
    EXPECT_EQ(text.Render({}, {}), nullptr);
    EXPECT_EQ(text.Render(Plain(""), {}), nullptr);
    EXPECT_EQ(text.Measure({}, {}), Vec2(0.0f));
}

TEST_F(TextRendererTest, SameRunsAndStyleComeFromTheCache) {
    const auto runs = Plain("cached");
    const Texture2D* a = text.Render(runs, {24, 0, TextAlign::Left, false});
    const Texture2D* b = text.Render(runs, {24, 0, TextAlign::Left, false});
    // Equal pointers show that the second call returned the stored texture; the count of 1 shows
    // that nothing was drawn again.
    EXPECT_EQ(a, b);
    EXPECT_EQ(text.RenderCount(), 1u);
    // Bold, colour and size each change once against the first request, and each must miss the
    // cache: 1 + 3 = 4 renders.
    text.Render(runs, {24, 0, TextAlign::Left, true});
    text.Render(std::vector<TextRun>{{"cached", Colors::Red}}, {24, 0, TextAlign::Left, false});
    text.Render(runs, {25, 0, TextAlign::Left, false});
    EXPECT_EQ(text.RenderCount(), 4u);
}

TEST_F(TextRendererTest, WrapsAtTheWidthAndAlignsLines) {
    const auto runs = Plain("one two three four five six");
    // A width of 0 means no wrapping, so this gives the height of one line to compare the wrapped
    // text with.
    const Texture2D* single = text.Render(runs, {20, 0, TextAlign::Left, false});
    const Texture2D* wrapped = text.Render(runs, {20, 120, TextAlign::Left, false});
    ASSERT_TRUE(single && wrapped);
    EXPECT_EQ(wrapped->Width(), 120);
    EXPECT_GE(wrapped->Height(), 2 * single->Height());
    EXPECT_EQ(single->Height(), text.Measure(runs, {20, 0, TextAlign::Left, false}).y);

    const auto shortRun = Plain("ab");
    // With a wrap width set, the texture is 200 pixels wide even for two letters, so alignment
    // shows as the place of the ink inside it.
    const Texture2D* left = text.Render(shortRun, {20, 200, TextAlign::Left, false});
    const Texture2D* right = text.Render(shortRun, {20, 200, TextAlign::Right, false});
    const Texture2D* center = text.Render(shortRun, {20, 200, TextAlign::Center, false});
    EXPECT_LT(InkColumns(*left).first, 5);
    EXPECT_GT(InkColumns(*right).second, 194);
    EXPECT_GT(InkColumns(*right).first, 150);
    const auto [clo, chi] = InkColumns(*center);
    // The middle of the ink is the average of its outer columns and should lie near 200 / 2 = 100;
    // the leeway of 6 covers the glyphs' own side spacing.
    EXPECT_NEAR((clo + chi) / 2.0, 100.0, 6.0);
}

TEST_F(TextRendererTest, NewlinesStartLinesAndLongWordsBreak) {
    const TextStyle style{20, 0, TextAlign::Left, false};
    const float oneLine = text.Measure(Plain("a"), style).y;
    const int skip = text.LineHeight(20);
    // Each newline adds one line skip, not one texture height: three lines measure the height of
    // one plus two skips.
    EXPECT_FLOAT_EQ(text.Measure(Plain("a\nb\nc"), style).y, oneLine + 2.0f * skip);
    // The word has no spaces to break at, so it must break between letters. The reported width is
    // the wrap width of 40, and the height must reach at least three lines, less a pixel of
    // leeway.
    const Vec2 broken = text.Measure(Plain("WWWWWWWWWWWW"), {20, 40, TextAlign::Left, false});
    EXPECT_FLOAT_EQ(broken.x, 40.0f);
    EXPECT_GT(broken.y, oneLine + 2.0f * skip - 1.0f);
}

TEST_F(TextRendererTest, RunsKeepTheirColours) {
    const std::vector<TextRun> runs{{"MMM", Colors::Red}, {"MMM", Colors::Blue}};
    const Texture2D* t = text.Render(runs, {30, 0, TextAlign::Left, false});
    ASSERT_NE(t, nullptr);
    int red = 0, blue = 0, wrongSide = 0;
    for (int y = 0; y < t->Height(); ++y)
        for (int x = 0; x < t->Width(); ++x) {
            const Rgba c = t->GetPixel(x, y);
            // Blended edge pixels would fail the strict colour limits below, so only nearly opaque
            // ones are judged.
            if (c.a < 0.9f)
                continue;
            // Both runs hold the same three letters, so the border between the colours falls at
            // half the width. Red to its right or blue to its left counts as wrong.
            const bool leftHalf = x < t->Width() / 2;
            if (c.r > 0.9f && c.b < 0.1f)
                (leftHalf ? red : wrongSide)++;
            if (c.b > 0.9f && c.r < 0.1f)
                (leftHalf ? wrongSide : blue)++;
        }
    EXPECT_GT(red, 30);
    EXPECT_GT(blue, 30);
    EXPECT_EQ(wrongSide, 0);
}

TEST_F(TextRendererTest, EntriesUnusedForManyFramesAreEvicted) {
    Runtime rt;
    text.Render(Plain("old"), {});
    rt.Step(0.016f);
    // The loop goes five frames past the limit and draws "kept" in each of them, while "old" was
    // last used before it. After the miss below, "kept" and "new" remain, which makes two entries.
    for (std::uint64_t i = 0; i < TextRenderer::kEvictAfterFrames + 5; ++i) {
        text.Render(Plain("kept"), {});
        rt.Step(0.016f);
    }
    text.Render(Plain("new"), {}); // a miss runs the eviction
    EXPECT_EQ(text.CacheSize(), 2u);
    const auto before = text.RenderCount();
    text.Render(Plain("kept"), {});
    EXPECT_EQ(text.RenderCount(), before);
}

TEST(FontLibrary, MissingFontNamesEveryPathTried) {
    const auto junk = std::filesystem::temp_directory_path() / "tolvane_not_a_font.ttf";
    std::ofstream(junk) << "definitely not a font";
    // The candidates cover two kinds of failure, an absent file and a file that exists but does
    // not parse as a font. The message must give the reason beside each path.
    FontPaths paths{{"/no/such/dir/A.ttf", junk.string(), "/no/such/dir/B.ttf"}, {}};
    try {
        FontLibrary fonts(paths);
        FAIL() << "expected an error";
    } catch (const std::runtime_error& e) {
        const std::string msg = e.what();
        EXPECT_NE(msg.find("/no/such/dir/A.ttf (not found)"), std::string::npos) << msg;
        EXPECT_NE(msg.find(junk.string() + " (not a usable font"), std::string::npos) << msg;
        EXPECT_NE(msg.find("/no/such/dir/B.ttf (not found)"), std::string::npos) << msg;
        EXPECT_NE(msg.find("DejaVu Sans"), std::string::npos) << msg;
    }
    std::filesystem::remove(junk);
    EXPECT_THROW(TextRenderer{FontPaths{}}, std::runtime_error);
}

TEST(FontLibrary, MissingBoldFallsBackToSyntheticBold) {
    FontPaths paths = FontPaths::Defaults();
    paths.bold = {"/no/such/bold.ttf"};
    FontLibrary fonts(paths);
    // An empty bold path reports that no bold file was loaded, yet asking for bold still gives a
    // font, and the same pointer each time.
    EXPECT_TRUE(fonts.BoldPath().empty());
    EXPECT_NE(fonts.Get(20, true), nullptr);
    EXPECT_EQ(fonts.Get(20, true), fonts.Get(20, true));
}

} // namespace
