/*
 * Checks how text with colour tags is parsed into runs of text and colour, how colour names are
 * looked up, and how mark-up is stripped. Most rules sit in one table of inputs and expected runs
 * that a single parameterised test walks through. The remaining tests cover the form of the parser
 * that fills a vector kept by the caller, which must give the same result whatever the vector held
 * before.
 */
#include "engine/render/RichText.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

// Unlike any colour used in the tags, so a run that falls back to the base colour cannot be
// mistaken for a tagged one.
const Rgba kBase{0.2f, 0.4f, 0.6f, 1.0f};
const Rgba kRed{1, 0, 0, 1};
const Rgba kLime{0, 1, 0, 1};
const Rgba kGreen{0, 128 / 255.0f, 0, 1};
const Rgba kYellow{1, 1, 0, 1};

struct Case {
    const char* name;
    std::string input;
    std::vector<TextRun> expected;
};

// GoogleTest finds this function by the type of its argument and uses it to show a failing
// parameter by name. It has to stay in the same namespace as Case to be found.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class RichTextTable : public ::testing::TestWithParam<Case> {};

TEST_P(RichTextTable, Parses) {
    const Case& c = GetParam();
    const auto runs = ParseRichText(c.input, kBase);
    // The sizes must match before the loop, which indexes both lists with the same counter.
    ASSERT_EQ(runs.size(), c.expected.size()) << c.input;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i].text, c.expected[i].text) << c.input << " run " << i;
        for (int ch = 0; ch < 4; ++ch)
            EXPECT_NEAR(runs[i].color[ch], c.expected[i].color[ch], 1e-6f) << c.input << " run " << i;
    }
}

// Valid tags switch the colour, and a closing tag returns to the one before: in the nested case c
// is red again after lime closes, and d has the base colour. A tag that cannot be understood stays
// in the text, while a closing tag with nothing to close is dropped. Neighbouring runs of one
// colour join, as in "ab". Three-digit hex doubles its digits, so #ff0 means #ffff00.
INSTANTIATE_TEST_SUITE_P(
    Cases, RichTextTable,
    ::testing::Values(
        Case{"plain", "Hello", {{"Hello", kBase}}}, Case{"empty", "", {}},
        Case{"named", "a <color=red>b</color> c", {{"a ", kBase}, {"b", kRed}, {" c", kBase}}},
        Case{"web green is half bright", "<color=green>g</color>", {{"g", kGreen}}},
        Case{"name case", "<COLOR=Lime>x</Color>", {{"x", kLime}}},
        Case{"hex6", "<color=#ff0000>x</color>", {{"x", kRed}}},
        Case{"hex8 alpha", "<color=#00ff0080>x</color>", {{"x", {0, 1, 0, 128 / 255.0f}}}},
        Case{"hex3", "<color=#ff0>x</color>", {{"x", kYellow}}},
        Case{"hex upper", "<color=#FFFF00>x</color>", {{"x", kYellow}}},
        Case{"double quotes", "<color=\"lime\">x</color>", {{"x", kLime}}},
        Case{"single quotes", "<color='#ff0000'>x</color>", {{"x", kRed}}},
        Case{"nested",
             "<color=red>a<color=lime>b</color>c</color>d",
             {{"a", kRed}, {"b", kLime}, {"c", kRed}, {"d", kBase}}},
        Case{"unclosed runs to the end", "a<color=red>bc", {{"a", kBase}, {"bc", kRed}}},
        Case{"stray close dropped", "a</color>b", {{"ab", kBase}}},
        Case{"extra close after pop", "<color=red>a</color></color>b", {{"a", kRed}, {"b", kBase}}},
        Case{"unknown colour stays text", "<color=nope>a</color>", {{"<color=nope>a", kBase}}},
        Case{"bad hex stays text", "<color=#12345>a", {{"<color=#12345>a", kBase}}},
        Case{"unknown tag stays text", "<blink>a</blink>", {{"<blink>a</blink>", kBase}}},
        Case{"less-than sign", "1 < 2 and 3 > 2", {{"1 < 2 and 3 > 2", kBase}}},
        Case{"lone bracket then tag", "a < <color=red>b", {{"a < ", kBase}, {"b", kRed}}},
        Case{"unterminated tag", "a <color=red", {{"a <color=red", kBase}}},
        Case{"bold italic size ignored", "<b>a</b><i>b</i><size=20>c</size>", {{"abc", kBase}}},
        Case{"bad size stays text", "<size=big>a", {{"<size=big>a", kBase}}},
        Case{"empty colour stays text", "<color=>a", {{"<color=>a", kBase}}},
        Case{"same colour merges", "<color=red>a</color><color=#f00>b</color>", {{"ab", kRed}}},
        Case{"pickup text form", "<color=#ffcc00cc>+5</color>", {{"+5", {1, 0.8f, 0, 0.8f}}}},
        Case{"utf8 kept", "<color=red>\xC3\xA9t\xC3\xA9</color>", {{"\xC3\xA9t\xC3\xA9", kRed}}}));

TEST(RichText, NamedColoursIncludeTheCommonSet) {
    for (const char* name :
         {"red",  "green", "blue",   "white",  "black",   "yellow",   "cyan",     "magenta",
          "grey", "gray",  "orange", "purple", "brown",   "lime",     "silver",   "maroon",
          "navy", "olive", "teal",   "aqua",   "fuchsia", "darkblue", "lightblue"})
        EXPECT_TRUE(ParseRichTextColor(name).has_value()) << name;
    // An unknown name gives an empty result and not some default colour; the parser cases above
    // leave such a tag in the text.
    EXPECT_FALSE(ParseRichTextColor("notacolour").has_value());
}

TEST(RichText, StripRemovesOnlyMarkup) {
    EXPECT_EQ(StripRichText("<color=red>Game</color> <b>over</b> <x>"), "Game over <x>");
}

TEST(RichText, ReusedOutputIsCleared) {
    std::vector<TextRun> out;
    ParseRichText("<color=red>a</color>b", kBase, out);
    // The second call gets a vector that still holds two runs and must replace them, not append to
    // them.
    ParseRichText("c", kBase, out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].text, "c");
}

TEST(RichTextReuse, ParsingIntoAKeptVectorGivesTheSameRunsAsAFreshOne) {
    // Deeper nesting than the parser keeps inline, then texts with fewer and more runs.
    std::string deep;
    // Even levels are lime and odd ones red, so no two neighbouring runs can merge and each number
    // stays a run of its own. Level 11 is odd, hence the red expected at index 11.
    for (int i = 0; i < 12; ++i)
        deep += "<color=#" + std::string(i % 2 ? "ff0000" : "00ff00") + ">" + std::to_string(i);
    for (int i = 0; i < 12; ++i)
        deep += "</color>x";
    // The order takes the vector from many runs to one, three, none and many again, so leftovers
    // from a longer or shorter parse would show.
    const std::string texts[] = {deep, "plain", "<color=red>a</color>b<color=lime>c</color>", "", deep};
    std::vector<TextRun> kept;
    for (const std::string& t : texts) {
        ParseRichText(t, kBase, kept);
        EXPECT_EQ(kept, ParseRichText(t, kBase)) << t;
    }
    ParseRichText(deep, kBase, kept);
    ASSERT_GE(kept.size(), 13u);
    EXPECT_EQ(kept[11].text, "11");
    EXPECT_EQ(kept[11].color, kRed);
    EXPECT_EQ(kept.back().text, "x");
    EXPECT_EQ(kept.back().color, kBase); // every tag closed again
}

} // namespace
