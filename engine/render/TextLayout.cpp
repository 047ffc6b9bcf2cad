#include "engine/render/TextLayout.h"

#include <SDL_ttf.h>

#include <algorithm>

namespace Engine {

namespace {

int Width(TTF_Font* font, const std::string& text) {
    if (text.empty())
        return 0;
    int w = 0, h = 0;
    return TTF_SizeUTF8(font, text.c_str(), &w, &h) == 0 ? w : 0;
}

// Length of the UTF-8 sequence starting at s[i].
std::size_t CharLength(const std::string& s, std::size_t i) {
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
    line.width = Width(font, flat.text.substr(begin, end - begin));
    layout.width = std::max(layout.width, line.width);
    layout.lines.push_back(std::move(line));
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t';
}

void WrapParagraph(TextLayout& layout, TTF_Font* font, std::span<const TextRun> runs, const Flat& flat,
                   std::size_t begin, std::size_t end, float wrapWidth) {
    const auto fits = [&](std::size_t b, std::size_t e) {
        return static_cast<float>(Width(font, flat.text.substr(b, e - b))) <= wrapWidth;
    };
    std::size_t lineStart = begin;
    while (true) {
        std::size_t lineEnd = lineStart; // end of the text that fits so far (without trailing spaces)
        std::size_t cursor = lineStart;
        bool broke = false;
        while (cursor < end) {
            std::size_t wordEnd = cursor;
            while (wordEnd < end && IsSpace(flat.text[wordEnd]))
                ++wordEnd;
            while (wordEnd < end && !IsSpace(flat.text[wordEnd]))
                ++wordEnd;
            if (fits(lineStart, wordEnd)) {
                lineEnd = wordEnd;
                cursor = wordEnd;
                continue;
            }
            if (lineEnd == lineStart) {
                // Not even one word fits: take as many characters as fit, at least one.
                std::size_t e = lineStart;
                while (e < wordEnd) {
                    const std::size_t next = e + CharLength(flat.text, e);
                    if (e > lineStart && !fits(lineStart, next))
                        break;
                    e = next;
                }
                lineEnd = e;
            }
            broke = true;
            break;
        }
        AddLine(layout, font, runs, flat, lineStart, lineEnd);
        if (!broke)
            return;
        lineStart = lineEnd;
        while (lineStart < end && IsSpace(flat.text[lineStart]))
            ++lineStart;
        if (lineStart >= end)
            return;
    }
}

} // namespace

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
