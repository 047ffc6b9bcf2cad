#include "engine/render/TextLayout.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstdint>

namespace Engine {

namespace {

// Length of the UTF-8 sequence starting at s[i].
std::size_t CharLength(std::string_view s, std::size_t i) {
    const auto c = static_cast<unsigned char>(s[i]);
    std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xe ? 3 : (c >> 3) == 0x1e ? 4 : 1;
    return i + n <= s.size() ? n : s.size() - i;
}

// The plain text with the run index of every byte.
struct Flat {
    std::string text;
    std::vector<int> run;
};

void AddLine(TextLayout& layout, TTF_Font* font, std::span<const TextRun> runs, const Flat& flat,
             std::size_t begin, std::size_t end) {
    TextLine line;
    std::size_t i = begin;
    while (i < end) {
        std::size_t j = i;
        while (j < end && flat.run[j] == flat.run[i])
            ++j;
        line.segments.push_back(
            {flat.text.substr(i, j - i), runs[static_cast<std::size_t>(flat.run[i])].color});
        i = j;
    }
    line.width = TextWidth(font, flat.text.substr(begin, end - begin));
    layout.width = std::max(layout.width, line.width);
    layout.lines.push_back(std::move(line));
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t';
}

// Widths of the paragraph's prefixes from its glyph advances and kerning: any stretch is measured
// by one subtraction, so wrapping stays linear in the text's length however long a word is. The
// sums can differ from the font's exact measure by a pixel, so a chosen line is checked exactly
// once before it is kept.
class Advances {
public:
    Advances(TTF_Font* font, const std::string& text, std::size_t begin, std::size_t end)
        : m_begin(begin), m_prefix(end - begin + 1, 0) {
        int x = 0;
        std::uint32_t previous = 0;
        for (std::size_t i = begin; i < end;) {
            std::size_t next = i;
            const std::uint32_t cp = DecodeUtf8(text, i, next);
            next = std::min(next, end);
            int advance = 0;
            if (TTF_GlyphMetrics32(font, cp, nullptr, nullptr, nullptr, nullptr, &advance) != 0)
                advance = 0;
            if (previous != 0)
                x += TTF_GetFontKerningSizeGlyphs32(font, previous, cp);
            x += advance;
            previous = cp;
            // Bytes inside a character take the width up to its start; its end the width with it.
            for (std::size_t k = i + 1; k < next; ++k)
                m_prefix[k - m_begin] = m_prefix[i - m_begin];
            m_prefix[next - m_begin] = x;
            i = next;
        }
    }
    float Width(std::size_t b, std::size_t e) const {
        return static_cast<float>(m_prefix[e - m_begin] - m_prefix[b - m_begin]);
    }

private:
    std::size_t m_begin;
    std::vector<int> m_prefix;
};

void WrapParagraph(TextLayout& layout, TTF_Font* font, std::span<const TextRun> runs, const Flat& flat,
                   std::size_t begin, std::size_t end, float wrapWidth) {
    const std::string& text = flat.text;
    const Advances advances(font, text, begin, end);
    std::size_t lineStart = begin;
    while (lineStart < end) {
        const auto fits = [&](std::size_t e) { return advances.Width(lineStart, e) <= wrapWidth; };
        // The ends of the words that fit (without their trailing spaces), in order; scanning stops
        // at the first character past the width, so a long word is never walked to its end here.
        std::vector<std::size_t> wordEnds;
        std::size_t cursor = lineStart;
        bool rest = true; // the rest of the paragraph fits on this line
        while (cursor < end) {
            std::size_t e = cursor;
            while (e < end && IsSpace(text[e]))
                ++e;
            while (e < end && !IsSpace(text[e]) && fits(e + CharLength(text, e)))
                e += CharLength(text, e);
            if (e < end && !IsSpace(text[e])) {
                rest = false; // this word runs past the width
                break;
            }
            wordEnds.push_back(e);
            cursor = e;
        }
        // Checked with the font's own measure: drop words until the line fits, keeping one.
        while (wordEnds.size() > 1 &&
               static_cast<float>(TextWidth(font, text.substr(lineStart, wordEnds.back() - lineStart))) >
                   wrapWidth) {
            wordEnds.pop_back();
            rest = false;
        }
        std::size_t lineEnd = wordEnds.empty() ? lineStart : wordEnds.back();
        if (lineEnd == lineStart) {
            // Not even one word fits: as many characters as fit, at least one.
            std::size_t e = lineStart + CharLength(text, lineStart);
            while (e < end && !IsSpace(text[e]) && fits(e + CharLength(text, e)))
                e += CharLength(text, e);
            while (e > lineStart + CharLength(text, lineStart) &&
                   static_cast<float>(TextWidth(font, text.substr(lineStart, e - lineStart))) > wrapWidth) {
                std::size_t back = e - 1; // to the start of the last character
                while (back > lineStart && (static_cast<unsigned char>(text[back]) & 0xC0) == 0x80)
                    --back;
                e = back;
            }
            lineEnd = e;
            rest = lineEnd >= end;
        }
        AddLine(layout, font, runs, flat, lineStart, lineEnd);
        if (rest)
            return;
        lineStart = lineEnd;
        while (lineStart < end && IsSpace(text[lineStart]))
            ++lineStart;
    }
}

} // namespace

std::uint32_t DecodeUtf8(std::string_view s, std::size_t i, std::size_t& next) {
    const std::size_t n = CharLength(s, i);
    next = i + n;
    const auto c = static_cast<unsigned char>(s[i]);
    if (n == 1)
        return c;
    std::uint32_t cp = c & (0x7f >> n);
    for (std::size_t k = 1; k < n; ++k)
        cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3f);
    return cp;
}

int TextWidth(TTF_Font* font, const std::string& text) {
    if (text.empty())
        return 0;
    int w = 0, h = 0;
    return TTF_SizeUTF8(font, text.c_str(), &w, &h) == 0 ? w : 0;
}

TextLayout LayOutText(TTF_Font* font, std::span<const TextRun> runs, float wrapWidth) {
    TextLayout layout;
    Flat flat;
    for (std::size_t r = 0; r < runs.size(); ++r) {
        flat.text += runs[r].text;
        flat.run.insert(flat.run.end(), runs[r].text.size(), static_cast<int>(r));
    }
    if (flat.text.empty() || !font)
        return layout;
    std::size_t start = 0;
    while (true) {
        std::size_t nl = flat.text.find('\n', start);
        const std::size_t end = nl == std::string::npos ? flat.text.size() : nl;
        std::size_t trimmedEnd = end;
        if (trimmedEnd > start && flat.text[trimmedEnd - 1] == '\r')
            --trimmedEnd;
        if (wrapWidth > 0.0f && trimmedEnd > start)
            WrapParagraph(layout, font, runs, flat, start, trimmedEnd, wrapWidth);
        else
            AddLine(layout, font, runs, flat, start, trimmedEnd);
        if (nl == std::string::npos)
            break;
        start = nl + 1;
    }
    const int n = static_cast<int>(layout.lines.size());
    layout.height = (n - 1) * TTF_FontLineSkip(font) + TTF_FontHeight(font);
    return layout;
}

} // namespace Engine
