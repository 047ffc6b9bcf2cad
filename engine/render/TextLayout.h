#pragma once
// Breaks runs of coloured text into lines for one font: explicit newlines, and greedy word wrap at
// a width in pixels (a word wider than the line is split between characters). Internal to the
// text renderer.

#include "engine/render/RichText.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace Engine {

struct TextLine {
    struct Segment {
        std::string text;
        Rgba color;
    };
    std::vector<Segment> segments;
    int width = 0;
};

struct TextLayout {
    std::vector<TextLine> lines;
    int width = 0;  // widest line
    int height = 0; // all lines
};

TextLayout LayOutText(TTF_Font* font, std::span<const TextRun> runs, float wrapWidth);

// The width in pixels SDL_ttf gives `text` in `font` (0 for none or on an error).
int TextWidth(TTF_Font* font, const std::string& text);

// The code point of the UTF-8 character at s[i] (a bad byte reads as itself); `next` is set to
// where the following character starts.
std::uint32_t DecodeUtf8(std::string_view s, std::size_t i, std::size_t& next);

} // namespace Engine
