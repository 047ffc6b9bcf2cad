#pragma once
// Turns runs of coloured text into textures with SDL2_ttf: a pixel size, an optional wrap width and
// a line alignment. Results are cached by (runs, style), so a text that did not change costs one
// hash lookup; entries not asked for during kEvictAfterFrames frames (two frames for a text drawn
// from cached glyphs) are dropped, and their textures kept for the next texts of the same size.
// A line of simple characters (digits, Latin, punctuation) is drawn from cached glyphs, so a
// counting number re-renders without heap calls. Needs no display (TTF works without video), so
// headless runs and tests render real text.

#include "engine/core/CurrentInstance.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/GlyphCache.h"
#include "engine/render/RichText.h"
#include "engine/render/Texture2D.h"

#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

namespace Engine {

struct TextLayout;

// The RGBA pixels a text is drawn into.
struct TextCanvas {
    std::span<std::uint8_t> pixels;
    int width = 0;
    int height = 0;
};

enum class TextAlign { Left, Center, Right };

struct TextStyle {
    int pixelSize = 32;
    float wrapWidth = 0.0f; // pixels; 0 = no wrap
    TextAlign align = TextAlign::Left;
    bool bold = false;
    bool operator==(const TextStyle&) const = default;
};

class TextRenderer {
public:
    static constexpr std::uint64_t kEvictAfterFrames = 120;

    // Opens the fonts; throws std::runtime_error naming every path tried when none can be used.
    explicit TextRenderer(const FontPaths& paths = FontPaths::Defaults());
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // The latest constructed text renderer that is still alive, or null.
    static TextRenderer* Current();

    // The text as an RGBA texture (colours baked in; lines aligned inside the texture, whose width is
    // the wrap width when wrapping, else the widest line). Null for empty text. The pointer stays
    // valid at least until the end of the next frame; ask again every frame the text is drawn.
    const Texture2D* Render(std::span<const TextRun> runs, const TextStyle& style);
    // Size in pixels the text would take (0, 0 for empty text), without rendering.
    Vec2 Measure(std::span<const TextRun> runs, const TextStyle& style);
    // Distance between baselines of two lines in pixels.
    int LineHeight(int pixelSize, bool bold = false);

    std::size_t CacheSize() const { return m_entryCount; }
    // Renders done since construction (cache misses); lets tests see that a cached text is reused.
    std::uint64_t RenderCount() const { return m_renderCount; }
    // Of those, the ones drawn from cached glyphs instead of shaped by SDL_ttf.
    std::uint64_t GlyphRenderCount() const { return m_glyphRenderCount; }
    // Off: every text is shaped by SDL_ttf (to compare both paths).
    void SetGlyphPath(bool on) { m_glyphPath = on; }

    FontLibrary& Fonts() { return *m_fonts; }

private:
    struct Entry {
        std::vector<TextRun> runs;
        TextStyle style;
        std::unique_ptr<Texture2D> texture;
        std::uint64_t lastUsedFrame = 0;
        bool fromGlyphs = false; // drawn from cached glyphs, so cheap to draw again
    };
    using Cache = std::unordered_multimap<std::uint64_t, Entry>;
    Entry* Find(std::uint64_t hash, std::span<const TextRun> runs, const TextStyle& style);
    void EvictOld(std::uint64_t now);
    // A cache entry for a new text with a cleared width x height texture, reusing a spare one.
    Entry& AddEntry(std::uint64_t hash, int width, int height);
    void DrawShaped(const TextCanvas& canvas, TTF_Font* font, const TextLayout& layout, TextAlign align);
    void DrawGlyphs(const TextCanvas& canvas, const GlyphLine& line, TextAlign align);

    std::unique_ptr<FontLibrary> m_fonts;
    Cache m_cache;
    std::vector<Cache::node_type> m_spares; // evicted entries, kept for their buffers (newest last)
    GlyphCache m_glyphs{*m_fonts};
    GlyphLine m_line; // kept, so laying out a line allocates nothing
    bool m_glyphPath = true;
    std::uint64_t m_glyphRenderCount = 0;
    std::size_t m_entryCount = 0;
    std::uint64_t m_renderCount = 0;
    std::uint64_t m_lastEvictionFrame = 0;
    ScopedCurrent<TextRenderer> m_current;
};

} // namespace Engine
