/*
 * Checks text rendering from runs and a style to a finished texture, together with the font and
 * glyph stores beneath it. Render keeps textures in a cache keyed by runs and style, and stepping
 * a Runtime advances the frames by which entries grow old. A texture can be made in two ways, from
 * cached glyphs or by having SDL_ttf shape the whole text, and the later tests compare the two
 * pixel by pixel. Many checks rely on counters of the renderer, since a cached texture and a fresh
 * one look the same.
 */
#include "engine/core/Runtime.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/GlyphCache.h"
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
    // The start values make a texture without ink return its width and -1, a range whose first
    // column lies after its last.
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
    // The style holds the font size, the wrap width, the alignment and the bold flag. A width of 0
    // means that lines are not wrapped.
    const TextStyle style{32, 0.0f, TextAlign::Left, false};
    const Texture2D* t = text.Render(runs, style);
    ASSERT_NE(t, nullptr);
    // Layout code may rely on Measure to give the size of the texture that Render makes.
    EXPECT_EQ(text.Measure(runs, style), Vec2(t->Width(), t->Height()));
    EXPECT_GT(t->Width(), 50);
    EXPECT_GE(t->Height(), 32);
    const auto [lo, hi] = InkColumns(*t);
    // The ink has to reach within a few columns of both edges, so the texture is neither padded
    // widely nor filled only in part.
    EXPECT_LT(lo, 6);
    EXPECT_GT(hi, t->Width() - 6);
    EXPECT_EQ(TextRenderer::Current(), &text);
}

TEST_F(TextRendererTest, EmptyTextGivesNothing) {
    // No runs at all and a run with an empty string both give null, so callers have to check the
    // result before using it.
    EXPECT_EQ(text.Render({}, {}), nullptr);
    EXPECT_EQ(text.Render(Plain(""), {}), nullptr);
    EXPECT_EQ(text.Measure({}, {}), Vec2(0.0f));
}

TEST_F(TextRendererTest, SameRunsAndStyleComeFromTheCache) {
    const auto runs = Plain("cached");
    const Texture2D* a = text.Render(runs, {24, 0, TextAlign::Left, false});
    const Texture2D* b = text.Render(runs, {24, 0, TextAlign::Left, false});
    // The same pointer and a render count of 1 show that the second call made no new texture.
    EXPECT_EQ(a, b);
    EXPECT_EQ(text.RenderCount(), 1u);
    // Each of these three calls differs from the first in one thing: bold, colour, then size. All
    // three must miss the cache, which takes the count from 1 to 4.
    text.Render(runs, {24, 0, TextAlign::Left, true});
    text.Render(std::vector<TextRun>{{"cached", Colors::Red}}, {24, 0, TextAlign::Left, false});
    text.Render(runs, {25, 0, TextAlign::Left, false});
    EXPECT_EQ(text.RenderCount(), 4u);
}

TEST_F(TextRendererTest, WrapsAtTheWidthAndAlignsLines) {
    const auto runs = Plain("one two three four five six");
    const Texture2D* single = text.Render(runs, {20, 0, TextAlign::Left, false});
    const Texture2D* wrapped = text.Render(runs, {20, 120, TextAlign::Left, false});
    ASSERT_TRUE(single && wrapped);
    // The texture is as wide as the wrap width, even where the lines are shorter, so that
    // alignment has a box to work in.
    EXPECT_EQ(wrapped->Width(), 120);
    EXPECT_GE(wrapped->Height(), 2 * single->Height());
    EXPECT_EQ(single->Height(), text.Measure(runs, {20, 0, TextAlign::Left, false}).y);

    const auto shortRun = Plain("ab");
    const Texture2D* left = text.Render(shortRun, {20, 200, TextAlign::Left, false});
    const Texture2D* right = text.Render(shortRun, {20, 200, TextAlign::Right, false});
    const Texture2D* center = text.Render(shortRun, {20, 200, TextAlign::Center, false});
    EXPECT_LT(InkColumns(*left).first, 5);
    EXPECT_GT(InkColumns(*right).second, 194);
    // The left edge of the ink is checked too: text stretched across the box would also end near
    // column 200.
    EXPECT_GT(InkColumns(*right).first, 150);
    const auto [clo, chi] = InkColumns(*center);
    // The middle of the ink should sit at half of the 200 pixel box, with some room for the shapes
    // of the letters.
    EXPECT_NEAR((clo + chi) / 2.0, 100.0, 6.0);
}

TEST_F(TextRendererTest, NewlinesStartLinesAndLongWordsBreak) {
    const TextStyle style{20, 0, TextAlign::Left, false};
    const float oneLine = text.Measure(Plain("a"), style).y;
    const int skip = text.LineHeight(20);
    // The first line counts with its full height and each further one adds the line skip, so three
    // lines add it twice.
    EXPECT_FLOAT_EQ(text.Measure(Plain("a\nb\nc"), style).y, oneLine + 2.0f * skip);
    // There is no space to break at, so the word must break between characters. The height checked
    // below needs at least three lines, with one pixel of leeway.
    const Vec2 broken = text.Measure(Plain("WWWWWWWWWWWW"), {20, 40, TextAlign::Left, false});
    EXPECT_FLOAT_EQ(broken.x, 40.0f);
    EXPECT_GT(broken.y, oneLine + 2.0f * skip - 1.0f);
}

TEST_F(TextRendererTest, RunsKeepTheirColours) {
    // Both runs hold the same letters and so have the same width, which puts the change of colour
    // in the middle of the texture.
    const std::vector<TextRun> runs{{"MMM", Colors::Red}, {"MMM", Colors::Blue}};
    const Texture2D* t = text.Render(runs, {30, 0, TextAlign::Left, false});
    ASSERT_NE(t, nullptr);
    int red = 0, blue = 0, wrongSide = 0;
    for (int y = 0; y < t->Height(); ++y)
        for (int x = 0; x < t->Width(); ++x) {
            const Rgba c = t->GetPixel(x, y);
            // Soft edge pixels are skipped, so only nearly solid ink is counted.
            if (c.a < 0.9f)
                continue;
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
    // The loop runs past the age limit while using one entry again in each frame, so "old" expires
    // and "kept" stays young. The hits on "kept" do not clear anything out.
    for (std::uint64_t i = 0; i < TextRenderer::kEvictAfterFrames + 5; ++i) {
        text.Render(Plain("kept"), {});
        rt.Step(0.016f);
    }
    text.Render(Plain("new"), {}); // a miss runs the eviction
    // Only "kept" and "new" remain.
    EXPECT_EQ(text.CacheSize(), 2u);
    const auto before = text.RenderCount();
    text.Render(Plain("kept"), {});
    // The unchanged count proves that "kept" was still cached and did not have to be drawn again.
    EXPECT_EQ(text.RenderCount(), before);
}

TEST(FontLibrary, MissingFontNamesEveryPathTried) {
    const auto junk = std::filesystem::temp_directory_path() / "tolvane_not_a_font.ttf";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // library tries to open the file.
    std::ofstream(junk) << "definitely not a font";
    // The list mixes missing files with one that exists but is no font, because the message has to
    // give a different reason for each. The empty second list is for the bold font.
    FontPaths paths{{"/no/such/dir/A.ttf", junk.string(), "/no/such/dir/B.ttf"}, {}};
    try {
        FontLibrary fonts(paths);
        // Reached only if the constructor did not throw, which would otherwise let the test pass
        // without checking anything.
        FAIL() << "expected an error";
    } catch (const std::runtime_error& e) {
        const std::string msg = e.what();
        EXPECT_NE(msg.find("/no/such/dir/A.ttf (not found)"), std::string::npos) << msg;
        EXPECT_NE(msg.find(junk.string() + " (not a usable font"), std::string::npos) << msg;
        EXPECT_NE(msg.find("/no/such/dir/B.ttf (not found)"), std::string::npos) << msg;
        EXPECT_NE(msg.find("DejaVu Sans"), std::string::npos) << msg;
    }
    std::filesystem::remove(junk);
    // With no paths at all the error also comes out of the TextRenderer constructor.
    EXPECT_THROW(TextRenderer{FontPaths{}}, std::runtime_error);
}

TEST(FontLibrary, MissingBoldFallsBackToSyntheticBold) {
    FontPaths paths = FontPaths::Defaults();
    paths.bold = {"/no/such/bold.ttf"};
    FontLibrary fonts(paths);
    // An empty bold path is how the library reports that it has no bold file of its own; asking
    // for bold still gives a usable font.
    EXPECT_TRUE(fonts.BoldPath().empty());
    EXPECT_NE(fonts.Get(20, true), nullptr);
    EXPECT_EQ(fonts.Get(20, true), fonts.Get(20, true));
}

// Every window size brings text sizes of its own: a sweep over many sizes keeps only the most
// recent open (and their glyphs), and a size closed and asked for again opens again and draws.
TEST(FontLibrary, ASweepOfSizesKeepsOnlyTheRecentOpenAndReopensAClosedOne) {
    FontLibrary fonts;
    GlyphCache glyphs(fonts);
    GlyphLine line;
    const std::vector<TextRun> runs{{"Score 1,234", Rgba{1, 1, 1, 1}}};
    // Three times as many sizes as may be open at once, so the early ones are sure to be closed on
    // the way. The limits are checked at every step, not just at the end.
    for (int size = 10; size < 10 + 3 * static_cast<int>(FontLibrary::kMaxOpenSizes); ++size) {
        ASSERT_NE(fonts.Get(size, false), nullptr) << size;
        ASSERT_TRUE(glyphs.LayOutLine(runs, size, size % 2 == 0, 0.0f, line)) << size;
        EXPECT_LE(fonts.OpenSizes(), FontLibrary::kMaxOpenSizes);
        EXPECT_LE(glyphs.SizeCount(), FontLibrary::kMaxOpenSizes);
    }
    EXPECT_LE(glyphs.GlyphCount(), FontLibrary::kMaxOpenSizes * 11); // "Score 1,234": eleven characters
    ASSERT_TRUE(glyphs.LayOutLine(runs, 10, false, 0.0f, line));     // long closed: laid out afresh
    EXPECT_GT(line.width, 0);
    EXPECT_GE(line.glyphs.size(), 10u); // every character has ink (the space may too)
    TTF_Font* reopened = fonts.Get(10, false);
    EXPECT_NE(reopened, nullptr);
    // Once reopened, the size is kept like any other and the same font comes back.
    EXPECT_EQ(fonts.Get(10, false), reopened);
}

} // namespace

namespace {

struct PathDiff {
    Vec2 glyphSize, shapedSize;
    double meanDiff = 0.0; // mean absolute alpha difference over the texture, 0..1
    // True if the glyph path drew the text, false if it fell back to shaping; then both textures
    // come from the shaper and the comparison proves little.
    bool fromGlyphs = false;
};

// The same text drawn from cached glyphs and shaped whole by SDL_ttf.
PathDiff CompareRenderPaths(const std::string& s, const TextStyle& style) {
    // Two fresh renderers, so neither can answer from a cache and the glyph counter below starts
    // at zero.
    TextRenderer glyphs, shaped;
    shaped.SetGlyphPath(false);
    const Texture2D* a = glyphs.Render(Plain(s), style);
    const Texture2D* b = shaped.Render(Plain(s), style);
    // Makes sure that the reference really came from the shaper; otherwise the glyph path would be
    // compared with itself.
    EXPECT_EQ(shaped.GlyphRenderCount(), 0u) << s;
    PathDiff d;
    d.fromGlyphs = glyphs.GlyphRenderCount() == 1;
    d.glyphSize = {a->Width(), a->Height()};
    d.shapedSize = {b->Width(), b->Height()};
    // Textures of different size cannot be compared pixel by pixel. The difference then stays 0,
    // which looks like a perfect match, so callers must check the sizes as well.
    if (d.glyphSize != d.shapedSize)
        return d;
    double sum = 0.0;
    for (int y = 0; y < a->Height(); ++y)
        for (int x = 0; x < a->Width(); ++x) {
            // Both texts are white, so alpha alone carries the shape of the letters.
            sum += std::abs(a->GetPixel(x, y).a - b->GetPixel(x, y).a);
        }
    d.meanDiff = sum / (a->Width() * a->Height());
    return d;
}

// One string below is split before its final "a" because a hex escape takes in all hex digits that
// follow it, and the "a" would become part of the escape.
TEST(TextRenderPaths, CachedGlyphsDrawLikeTheShaper) {
    // Counting numbers, Latin text with overhanging glyphs and pairs the font kerns, Latin-1
    // letters, bold, and lines placed inside a wider box: drawn from glyphs (or, where the
    // glyphs cannot match, shaped), each looks exactly as the shaper draws it.
    const std::pair<std::string, TextStyle> cases[] = {
        {"\xc3\x85ngstr\xc3\xb6m", {28, 0, TextAlign::Left, false}}, // the ring lowers the shaper's line
        {"1,234,567", {40, 0, TextAlign::Left, true}},
        {"+10", {64, 0, TextAlign::Left, true}},
        {"Score 120", {26, 0, TextAlign::Left, false}},
        {"Classic - best 15", {26, 0, TextAlign::Left, false}},
        {"jumpy (glyphs) 0.5%", {32, 0, TextAlign::Left, false}},
        {"AVATAR To Wa", {30, 0, TextAlign::Left, false}},
        {"Caf\xc3\xa9 b\xc3\xb6se \xc3\xa7"
         "a",
         {28, 0, TextAlign::Left, true}},
        {"42", {40, 300, TextAlign::Center, false}},
        {"1,000", {40, 300, TextAlign::Right, true}},
    };
    int fromGlyphs = 0;
    for (const auto& [s, style] : cases) {
        const PathDiff d = CompareRenderPaths(s, style);
        EXPECT_EQ(d.glyphSize, d.shapedSize) << s;
        EXPECT_LT(d.meanDiff, 0.002) << s; // a glyph one pixel off gives about 0.03
        // Counts the cases really drawn from glyphs, since a renderer that always fell back to
        // shaping would pass both checks above.
        fromGlyphs += d.fromGlyphs ? 1 : 0;
    }
    EXPECT_GE(fromGlyphs, static_cast<int>(std::size(cases)) - 1); // all but the ring
}

TEST(TextRenderPaths, TextTheGlyphsCannotDrawIsShaped) {
    TextRenderer text;
    const TextStyle style{24, 0, TextAlign::Left, false};
    // Line breaks, combining marks, scripts that need shaping, zero-width characters, and text
    // that must wrap.
    const char* shaped[] = {"one\ntwo", "e\xcc\x81", "\xd8\xb3\xd9\x84\xd8\xa7\xd9\x85", "a\xe2\x80\x8b"};
    for (const char* s : shaped)
        ASSERT_NE(text.Render(Plain(s), style), nullptr) << s;
    const Texture2D* wrapped =
        text.Render(Plain("a line too long for the box"), {24, 80, TextAlign::Left, false});
    ASSERT_NE(wrapped, nullptr);
    // Taller than one line, so the text did wrap.
    EXPECT_GT(wrapped->Height(), text.LineHeight(24));
    EXPECT_EQ(text.GlyphRenderCount(), 0u);
    // Four strings and the wrapped line were rendered, and none of them from glyphs.
    EXPECT_EQ(text.RenderCount(), 5u);
    // The same wrap width as above, but the text fits on one line: a width alone does not rule out
    // the glyph path, only the need to wrap does.
    text.Render(Plain("fits"), {24, 80, TextAlign::Left, false});
    EXPECT_EQ(text.GlyphRenderCount(), 1u);
}

TEST(TextRenderPaths, ACountingLabelReusesItsTextures) {
    Runtime rt;
    TextRenderer text;
    const TextStyle style{40, 200, TextAlign::Center, true};
    std::vector<const Texture2D*> seen;
    // Sixty different texts, one for each frame, so no text is ever found in the cache and any
    // saving has to come from using the texture objects again.
    for (int value = 100; value < 160; ++value) {
        const Texture2D* t = text.Render(Plain(std::to_string(value)), style);
        ASSERT_NE(t, nullptr);
        // Gathers the distinct texture addresses. As few serve all sixty values, a pointer kept
        // from an earlier frame may show a later text, and callers should call Render again in
        // each frame.
        if (std::find(seen.begin(), seen.end(), t) == seen.end())
            seen.push_back(t);
        rt.Step(0.016f);
    }
    // Each value is drawn for one frame and may be dropped two frames later: three textures turn.
    EXPECT_LE(seen.size(), 4u);
    EXPECT_LE(text.CacheSize(), 3u);
    // Every value was still drawn once: the textures are reused, not their contents.
    EXPECT_EQ(text.RenderCount(), 60u);
    // The last value is still the one drawn (a recycled texture is cleared before it is drawn).
    TextRenderer fresh;
    const Texture2D* last = text.Render(Plain("159"), style);
    // A new renderer has no texture to recycle, so its result shows what the text looks like
    // without remains of earlier numbers.
    const Texture2D* expected = fresh.Render(Plain("159"), style);
    ASSERT_EQ(last->Width(), expected->Width());
    for (int y = 0; y < last->Height(); ++y)
        for (int x = 0; x < last->Width(); ++x)
            ASSERT_EQ(last->GetPixel(x, y), expected->GetPixel(x, y)) << x << "," << y;
}

} // namespace
