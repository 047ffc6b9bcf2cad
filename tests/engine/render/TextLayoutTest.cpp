// Word wrap: every line fits the width, no text is lost or split inside a character, and a line
// takes as much as fits; words longer than a line break between characters.

#include "engine/render/TextLayout.h"
#include "engine/render/FontLibrary.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;

namespace {

int Measure(TTF_Font* font, const std::string& s) {
    int w = 0, h = 0;
    return s.empty() || TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0 ? 0 : w;
}

std::string LineText(const TextLine& line) {
    std::string s;
    for (const auto& segment : line.segments)
        s += segment.text;
    return s;
}

std::string WithoutSpaces(const std::string& s) {
    std::string out;
    for (const char c : s)
        if (c != ' ')
            out += c;
    return out;
}

std::string Repeat(const std::string& piece, int n) {
    std::string s;
    for (int i = 0; i < n; ++i)
        s += piece;
    return s;
}

struct WrapCase {
    const char* what;
    std::string text;
    float width;
};

class TextWrap : public ::testing::TestWithParam<WrapCase> {
protected:
    FontLibrary fonts;
};

TEST_P(TextWrap, LinesFitKeepEveryCharacterAndTakeWhatFits) {
    TTF_Font* font = fonts.Get(32, false);
    ASSERT_NE(font, nullptr);
    const std::vector<TextRun> runs{{GetParam().text.substr(0, GetParam().text.size() / 2), Colors::White},
                                    {GetParam().text.substr(GetParam().text.size() / 2), Colors::Red}};
    const TextLayout layout = LayOutText(font, runs, GetParam().width);
    ASSERT_FALSE(layout.lines.empty());

    std::string joined;
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        const std::string line = LineText(layout.lines[i]);
        SCOPED_TRACE("line " + std::to_string(i) + ": " + line.substr(0, 40));
        ASSERT_FALSE(line.empty());
        EXPECT_NE(static_cast<unsigned char>(line[0]) & 0xC0, 0x80) << "split inside a character";
        const int width = Measure(font, line);
        EXPECT_EQ(layout.lines[i].width, width);
        if (line.size() > 4) { // a single character may be wider than the line
            EXPECT_LE(static_cast<float>(width), GetParam().width);
        }
        joined += line;
        if (i + 1 < layout.lines.size()) {
            // Greedy: what comes next (the next word after a space, else the next character) would
            // not have fitted. A pixel of leeway for the sums of advances the wrap decides with.
            const std::string next = LineText(layout.lines[i + 1]);
            const bool atSpace = GetParam().text.find(line + " " + next.substr(0, 1)) != std::string::npos;
            const std::size_t n = atSpace ? next.find(' ')
                                  : next.size() > 1 && (static_cast<unsigned char>(next[1]) & 0xC0) == 0x80
                                      ? 2
                                      : 1;
            const std::string more = (atSpace ? " " : "") + next.substr(0, n);
            EXPECT_GT(static_cast<float>(Measure(font, line + more)), GetParam().width - 2.0f);
        }
    }
    EXPECT_EQ(WithoutSpaces(joined), WithoutSpaces(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextWrap,
    ::testing::Values(WrapCase{"words", Repeat("tile path board ", 40), 300.0f},
                      WrapCase{"one long word", std::string(3000, 'W'), 400.0f},
                      WrapCase{"a long word among words",
                               "a few words " + std::string(500, 'm') + " and more", 350.0f},
                      WrapCase{"two byte characters", Repeat("\xC3\xA9", 800), 250.0f},
                      WrapCase{"narrow width", "Progress cannot be saved right now.", 60.0f}),
    [](const auto& info) {
        std::string name;
        for (const char c : std::string(info.param.what))
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

// A name of 100,000 characters in one word: the same glyph on every line, so every full line holds
// the same number of characters.
TEST(TextWrapLong, AHundredThousandCharacterWordBreaksIntoEqualLines) {
    FontLibrary fonts;
    TTF_Font* font = fonts.Get(32, false);
    const std::vector<TextRun> runs{{std::string(100000, 'W'), Colors::White}};
    const TextLayout layout = LayOutText(font, runs, 500.0f);
    ASSERT_GT(layout.lines.size(), 1u);
    const std::size_t perLine = LineText(layout.lines[0]).size();
    std::size_t total = 0;
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        const std::size_t n = LineText(layout.lines[i]).size();
        if (i + 1 < layout.lines.size()) {
            ASSERT_EQ(n, perLine) << "line " << i;
        }
        total += n;
    }
    EXPECT_EQ(total, 100000u);
    EXPECT_LE(Measure(font, std::string(perLine, 'W')), 500);
    EXPECT_GT(Measure(font, std::string(perLine + 1, 'W')), 498);
}

} // namespace
