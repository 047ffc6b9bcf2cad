#pragma once
// Glyphs rendered once per (font size, style) with their coverage and advance, so a line of
// simple characters (digits, Latin letters, punctuation, spaces) is laid out and drawn without
// SDL_ttf's per-call shaping, and without any heap call once its glyphs are known. Counting numbers
// re-render every frame; this is their path. Internal to the text renderer.

#include "engine/render/FontLibrary.h"
#include "engine/render/RichText.h"

#include <cstdint>
#include <span>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace Engine {

struct CachedGlyph {
    std::vector<std::uint8_t> coverage; // width * height alpha values, top row first
    int width = 0;
    int height = 0;
    int originX = 0;   // column of the pen position inside the bitmap (left overhang)
    int advance64 = 0; // in 1/64 pixel, as the whole-string shaper advances
};

// One laid-out line: every glyph with its bitmap's left column and its run's colour.
struct GlyphLine {
    struct Placed {
        const CachedGlyph* glyph = nullptr;
        int x = 0;
        Rgba color;
    };
    std::vector<Placed> glyphs;
    int width = 0;
    int height = 0;
};

class GlyphCache {
public:
    explicit GlyphCache(FontLibrary& fonts) : m_fonts(fonts) {}

    // Lays the runs out as one line into `line` (its buffers are reused). False when the text needs
    // the full path: a character outside the simple set, missing from the font or reaching past its
    // ascent or descent, a line break, or a line wider than `wrapWidth` (when above 0), which has
    // to be wrapped.
    bool LayOutLine(std::span<const TextRun> runs, int pixelSize, bool bold, float wrapWidth,
                    GlyphLine& line);

    // Characters this cache draws itself; everything else goes to the full path.
    static bool IsSimple(std::uint32_t codePoint);

    std::size_t GlyphCount() const { return m_glyphs.size(); }
    // Sizes (with style) whose glyphs are kept: as many as the font library keeps open, the least
    // recently laid out dropped first, so resizing the window does not pile up glyphs.
    std::size_t SizeCount() const { return m_sizes.size(); }

private:
    const CachedGlyph* Find(int pixelSize, bool bold, std::uint32_t codePoint);
    void Touch(int pixelSize, bool bold);

    FontLibrary& m_fonts;
    std::unordered_map<std::uint64_t, CachedGlyph> m_glyphs;      // values keep their address
    std::unordered_set<std::uint64_t> m_missing;                  // not in the font, or left to the shaper
    std::vector<std::pair<std::uint64_t, std::uint64_t>> m_sizes; // (size key, last use)
    std::uint64_t m_uses = 0;
};

} // namespace Engine
