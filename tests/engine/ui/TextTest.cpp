/*
 * Follows text labels from mark-up to pixels: parsing into coloured runs, the size and place of
 * the drawn quad, reuse of rendered text between frames, and glyph colours in a headless target.
 * Runs are read straight from the label and quads from the textured commands in the draw list;
 * only the last test looks at pixels. A label with tags carries its colours in its runs, while one
 * without is a single white run tinted at draw time, and the caching test relies on that split.
 */
#include "UIScene.h"

#include "engine/render/HeadlessTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/RichText.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

using namespace Engine;
using namespace Engine::UI;
using TestSupport::UIScene;

namespace {

// Grey differs from white and from the tag colours, so a run that took the label's colour cannot
// be mistaken for an untinted one.
const Rgba kLabel{0.5f, 0.5f, 0.5f, 1.0f};
const Rgba kRed{1, 0, 0, 1};
const Rgba kLime{0, 1, 0, 1};

// One input with the runs expected from it, in reading order.
struct RunsCase {
    const char* name;
    const char* text;
    std::vector<TextRun> runs;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const RunsCase& c, std::ostream* os) {
    *os << c.name;
}

class TextRuns : public ::testing::TestWithParam<RunsCase> {};

// Untagged stretches take the label's colour; a label without tags is one white run tinted when drawn.
TEST_P(TextRuns, ColourTagsBecomeColouredRuns) {
    const RunsCase& c = GetParam();
    Runtime rt;
    auto* text = CreateUIObject(rt, "Label")->AddComponent<Text>();
    text->SetColor(kLabel);
    text->SetText(c.text);
    const std::vector<TextRun>& runs = text->Runs();
    // This has to be an ASSERT: the loop indexes both lists by the same counter and would read
    // past the shorter one if the sizes differed.
    ASSERT_EQ(runs.size(), c.runs.size()) << c.text;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i].text, c.runs[i].text) << c.text;
        EXPECT_EQ(runs[i].color, c.runs[i].color) << c.text << " run " << i;
    }
}

// The less obvious cases: closing an inner tag returns to the outer colour, an unclosed tag
// colours the text to its end, a stray closing tag vanishes and its neighbours join into one white
// run, and a tag with no text gives no run at all.
INSTANTIATE_TEST_SUITE_P(
    Labels, TextRuns,
    ::testing::Values(RunsCase{"plain", "Game over", {{"Game over", Colors::White}}},
                      RunsCase{"name", "<color=red>Game</color> over", {{"Game", kRed}, {" over", kLabel}}},
                      RunsCase{"hex6", "<color=#ff0000>-5</color>", {{"-5", kRed}}},
                      RunsCase{"hex8", "<color=#ff0000ff>-5</color>", {{"-5", kRed}}},
                      RunsCase{
                          "quoted", "Level <color=\"lime\">3</color>", {{"Level ", kLabel}, {"3", kLime}}},
                      RunsCase{"nested",
                               "<color=red>a<color=#00ff00>b</color>c</color>",
                               {{"a", kRed}, {"b", kLime}, {"c", kRed}}},
                      RunsCase{"unclosed", "x<color=red>y", {{"x", kLabel}, {"y", kRed}}},
                      RunsCase{"stray close", "a</color>b", {{"ab", Colors::White}}},
                      RunsCase{"only a tag", "<color=red>", {}}));

TEST(TextMarkup, BadMarkupNeverCrashesAndOnlyValidTagsDisappear) {
    Runtime rt;
    auto* text = CreateUIObject(rt, "Label")->AddComponent<Text>();
    // The inputs include cut-off tags, missing or wrongly sized values, stray brackets, unclosed
    // nesting and a lone UTF-8 lead byte after a tag. No expected text is listed; the joined runs
    // must agree with StripRichText, so the two have to treat each tag alike.
    for (const char* s : {"<color=red", "<color=>x", "<color=#12>x</color>", "<<color=red>>x</color>>",
                          "</color></color>", "<color=red><color=blue><color=lime>deep", "<color=\"lime>x",
                          "<>", "<", ">", "<color=#ff0000ff00>x", "\xC3\xA9<color=red>\xC3", ""}) {
        text->SetText(s);
        std::string shown;
        for (const TextRun& r : text->Runs())
            shown += r.text;
        EXPECT_EQ(shown, StripRichText(s)) << s;
    }
}

class TextDrawing : public UIScene {
protected:
    Text* AddText(const char* name, const std::string& s, Vec2 size, int fontSize = 60) {
        auto* t = Element(name, {0, 0}, size)->AddComponent<Text>();
        t->SetText(s);
        t->SetFontSize(fontSize);
        return t;
    }
    // Screen bounds of the triangles drawn with a texture (the text quads); the list holds one text here.
    Rect TextQuad() {
        // The bounds start inverted, so the first vertex sets both corners. If nothing textured
        // was drawn, the width comes out negative, which a check for a positive width catches.
        Vec2 lo{1e9f}, hi{-1e9f};
        for (const auto& cmd : drawList.Commands()) {
            if (!cmd.texture)
                continue;
            // A command owns a range of indices, not of vertices, so each corner is looked up
            // through the index list.
            for (int i = cmd.firstIndex; i < cmd.firstIndex + cmd.indexCount; ++i) {
                const Vec2 p = drawList.Vertices()[static_cast<std::size_t>(drawList.Indices()[i])].position;
                lo = glm::min(lo, p);
                hi = glm::max(hi, p);
            }
        }
        return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    }
    // As a member of the derived fixture it is built after the scene's runtime and destroyed
    // before it.
    TextRenderer fonts;
};

TEST_F(TextDrawing, MarkupTakesNoRoomOnScreen) {
    Text* t = AddText("Score", "<color=red>Score</color> <color=#00ff00ff>120</color>", {900, 200});
    // Without wrapping, the quad's width follows from the text alone.
    t->SetWrap(false);
    Frame();
    const Rect tagged = TextQuad();
    t->SetText("Score 120");
    Frame();
    const Rect plain = TextQuad();
    // Guards the comparisons below, which two empty quads would also pass.
    EXPECT_GT(plain.width, 0.0f);
    EXPECT_EQ(tagged.width, plain.width);
    EXPECT_EQ(tagged.height, plain.height);
}

TEST_F(TextDrawing, UnchangedTextIsRenderedOnce) {
    Text* t = AddText("Label", "Hello", {600, 120});
    Frames(3);
    // The first of the three frames renders the text and the other two reuse the result.
    const std::uint64_t first = fonts.RenderCount();
    EXPECT_EQ(first, 1u);
    Frames(5);
    EXPECT_EQ(fonts.RenderCount(), first);

    // Colour and alpha of a label without tags are a tint: no new texture.
    t->SetColor({0.2f, 0.4f, 1.0f, 0.5f});
    t->GetSceneObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    Frames(2);
    EXPECT_EQ(fonts.RenderCount(), first);
    // The label is the only element drawn, so the last vertex belongs to it.
    const UIVertex& v = drawList.Vertices().back();
    EXPECT_NEAR(v.color.b, 1.0f, 1e-6f);
    // The label's alpha of 0.5 is multiplied by the group's 0.5.
    EXPECT_NEAR(v.color.a, 0.25f, 1e-6f);

    t->SetText("Hello!");
    Frames(2);
    // Two frames passed, yet the changed text costs one render only.
    EXPECT_EQ(fonts.RenderCount(), first + 1);
}

struct AlignCase {
    TextAnchor anchor;
    float fx, fy; // where the quad sits in the free room: 0 left/top, 1 right/bottom
};

class TextAlignment : public TextDrawing, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(TextAlignment, PlacesTheTextInsideItsRectangle) {
    const AlignCase c = GetParam();
    Text* t = AddText("Label", "Hi", {800, 400});
    t->SetWrap(false);
    t->SetAlignment(c.anchor);
    Frame();
    const Rect quad = TextQuad();
    const Rect box = RectTransform::Of(*t->GetSceneObject()).ScreenRect();
    // The offset is the free room times the fraction. The 800 x 400 box is 400 x 200 pixels at
    // scale 0.5, so a quad 40 pixels wide would leave 360 free and start 180 from the left edge
    // when fx is 0.5. Here y grows downwards, unlike in ScreenPoint: fy of 1 means the bottom.
    EXPECT_NEAR(quad.x, box.x + (box.width - quad.width) * c.fx, 1.0f);
    EXPECT_NEAR(quad.y, box.y + (box.height - quad.height) * c.fy, 1.0f);
}

// Four anchors are enough to try the start, middle and end position on both axes.
INSTANTIATE_TEST_SUITE_P(Anchors, TextAlignment,
                         ::testing::Values(AlignCase{TextAnchor::UpperLeft, 0, 0},
                                           AlignCase{TextAnchor::MiddleCenter, 0.5f, 0.5f},
                                           AlignCase{TextAnchor::MiddleRight, 1, 0.5f},
                                           AlignCase{TextAnchor::LowerCenter, 0.5f, 1}));

TEST_F(TextDrawing, WrapsAtTheRectangleWidth) {
    const std::string words = "one two three four five six seven eight nine ten";
    Text* t = AddText("Label", words, {400, 600}, 40);
    Frame();
    const Rect wrapped = TextQuad();
    const Rect box = RectTransform::Of(*t->GetSceneObject()).ScreenRect();
    EXPECT_LE(wrapped.width, box.width + 0.5f);
    // Font size 40 at canvas scale 0.5 is drawn at 20 pixels, so that is the size whose line
    // height counts.
    const float line = static_cast<float>(fonts.LineHeight(20));
    EXPECT_GE(wrapped.height, 3 * line);

    t->SetWrap(false);
    Frame();
    // Unwrapped, the text overflows its rectangle sideways, and a height below two lines shows it
    // stayed on a single one.
    EXPECT_GT(TextQuad().width, box.width);
    EXPECT_LT(TextQuad().height, 2 * line);
}

// The tags come out as colour on screen: red glyphs left of blue ones, and nothing in the label's own
// white (which is what mark-up shown as text would be drawn in).
TEST(TextPixels, TagsRenderAsColour) {
    HeadlessTarget target{540, 960};
    Renderer renderer{target};
    TextRenderer fonts;
    UIRenderer ui;
    // Declared after the subsystems so that it is destroyed first, as it calls their Shutdown.
    Runtime rt;
    rt.AddSubsystem(&target);
    rt.AddSubsystem(&ui);
    rt.AddSubsystem(&renderer);
    SceneObject* canvasObj = rt.CreateObject("Canvas");
    canvasObj->AddComponent<Canvas>();
    SceneObject* obj = CreateUIObject(rt, "Label", canvasObj);
    RectTransform::Of(*obj).SetSizeDelta({1000, 400});
    auto* t = obj->AddComponent<Text>();
    t->SetFontSize(160);
    t->SetWrap(false);
    t->SetAlignment(TextAnchor::MiddleCenter);
    t->SetText("<color=red>HH</color><color=#0000ff>HH</color>");
    rt.Step(1.0f / 60.0f);

    // The start values lie outside the 540 pixel wide screen, so the first matching pixel replaces
    // them. They would pass the order check by themselves, which is why the pixel counts are
    // checked too.
    int red = 0, blue = 0, white = 0, redMaxX = -1, blueMinX = 10000;
    for (int y = 0; y < 960; ++y)
        for (int x = 0; x < 540; ++x) {
            const Rgba p = target.PixelAt(x, y);
            // The gap between the thresholds leaves out blended edge pixels, which are neither
            // clearly one colour nor the other.
            if (p.r > 0.5f && p.g < 0.2f && p.b < 0.2f) {
                ++red;
                redMaxX = std::max(redMaxX, x);
            } else if (p.b > 0.5f && p.r < 0.2f && p.g < 0.2f) {
                ++blue;
                blueMinX = std::min(blueMinX, x);
            } else if (p.r > 0.6f && p.g > 0.6f && p.b > 0.6f) {
                ++white;
            }
        }
    EXPECT_GT(red, 200);
    EXPECT_GT(blue, 200);
    EXPECT_LT(redMaxX, blueMinX);
    EXPECT_EQ(white, 0);
}

} // namespace
