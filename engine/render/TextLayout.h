#pragma once
// Breaks runs of coloured text into lines for one font: explicit newlines, and greedy word wrap at
// a width in pixels (a word wider than the line is split between characters). Internal to the
// text renderer.

#include "engine/render/RichText.h"

#include <span>
#include <string>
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

} // namespace Engine
