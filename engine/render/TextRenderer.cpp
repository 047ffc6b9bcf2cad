/*
 * Turns styled text runs into textures and caches them by a hash of runs and style. Render looks
 * in the cache first; on a miss it evicts stale entries, takes a new or recycled entry, and draws
 * into its texture either from cached glyphs or through SDL_ttf's shaped rendering. Measure
 * follows the same choice of path without making a texture. Evicted entries wait as spares, so
 * that changing labels can reuse their textures and buffers.
 */
#include "engine/render/TextRenderer.h"

#include "engine/core/Runtime.h"
#include "engine/render/ColorBytes.h"
#include "engine/render/TextLayout.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Engine {

namespace {

// A soft limit: reaching it makes eviction stricter, but entries used in this or the previous
// frame stay even if the cache grows past it.
constexpr std::size_t kMaxEntries = 1024;
// Evicted entries kept for their buffers (a few labels change at once).
constexpr std::size_t kMaxSpares = 32;

// Takes the running hash and returns it extended by n bytes, so calls can be chained over separate
// fields.
std::uint64_t Mix(std::uint64_t h, const void* data, std::size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < n; ++i) {
        h ^= p[i];
        h *= 1099511628211ull; // FNV-1a
    }
    return h;
}

// Only narrows the search: Find still compares the runs and style in full. The style is hashed
// field by field so that padding bytes in the struct can't make equal styles hash differently.
std::uint64_t Hash(std::span<const TextRun> runs, const TextStyle& style) {
    std::uint64_t h = 14695981039346656037ull;
    for (const TextRun& r : runs) {
        h = Mix(h, r.text.data(), r.text.size());
        h = Mix(h, &r.color, sizeof(r.color));
        h = Mix(h, "\x1f", 1);
    }
    h = Mix(h, &style.pixelSize, sizeof(style.pixelSize));
    h = Mix(h, &style.wrapWidth, sizeof(style.wrapWidth));
    h = Mix(h, &style.align, sizeof(style.align));
    h = Mix(h, &style.bold, sizeof(style.bold));
    return h;
}

std::uint64_t CurrentFrame() {
    Runtime* rt = Runtime::CurrentOrNull();
    return rt ? rt->FrameCount() : 0;
}

// Runs that are all empty strings count as no text, just like an empty span.
bool HasText(std::span<const TextRun> runs) {
    return std::any_of(runs.begin(), runs.end(), [](const TextRun& r) { return !r.text.empty(); });
}

// With wrapping on, the texture spans the whole wrap box so alignment works against the box, not
// the longest line. A wrap width of 100.2 gives 101 pixels; a line of 120 that could not be broken
// further widens it to 120.
int TextureWidth(int lineWidth, const TextStyle& style) {
    const int wrap = style.wrapWidth > 0.0f ? static_cast<int>(std::ceil(style.wrapWidth)) : 0;
    return std::max(lineWidth, wrap);
}

// Straight-alpha "over" of glyph coverage (`coverage(x, y)`, 0..255, for a w x h box) tinted with
// `color` at (x0, y0).
template <typename Coverage>
void Composite(const TextCanvas& dst, int gw, int gh, Coverage coverage, int x0, int y0, const Rgba& color) {
    const std::uint8_t cr = ToByte(color.r), cg = ToByte(color.g), cb = ToByte(color.b);
    const float ca = std::clamp(color.a, 0.0f, 1.0f);
    std::uint8_t* out = dst.pixels.data();
    const int w = dst.width;
    const int h = dst.height;
    for (int y = 0; y < gh; ++y) {
        const int ty = y0 + y;
        // Glyph boxes may reach past the canvas; those rows and columns are dropped, since writing
        // them would land in another row or outside the buffer.
        if (ty < 0 || ty >= h)
            continue;
        for (int x = 0; x < gw; ++x) {
            const int tx = x0 + x;
            if (tx < 0 || tx >= w)
                continue;
            const float sa = static_cast<float>(coverage(x, y)) / 255.0f * ca;
            if (sa <= 0.0f)
                continue;
            std::uint8_t* p = out + (static_cast<std::size_t>(ty) * static_cast<std::size_t>(w) + tx) * 4;
            const float da = p[3] / 255.0f;
            // At least sa, which is above zero here, so the division in blend is defined. Half
            // coverage over an empty pixel gives oa 0.5 and colour s * 0.5 / 0.5 = s: the colour
            // stays at full strength and only alpha carries the edge.
            const float oa = sa + da * (1.0f - sa);
            const auto blend = [&](std::uint8_t s, std::uint8_t d) {
                return static_cast<std::uint8_t>((s * sa + d * da * (1.0f - sa)) / oa + 0.5f);
            };
            p[0] = blend(cr, p[0]);
            p[1] = blend(cg, p[1]);
            p[2] = blend(cb, p[2]);
            p[3] = ToByte(oa);
        }
    }
}

void CompositeSurface(const TextCanvas& dst, const SDL_Surface* glyphs, int x0, int y0, const Rgba& color) {
    const auto* pixels = static_cast<const std::uint8_t*>(glyphs->pixels);
    const int pitch = glyphs->pitch;
    Composite(
        dst, glyphs->w, glyphs->h,
        [&](int x, int y) { // Blended is ARGB8888
            // The pitch is in bytes and may exceed four times the width, so the row is found by
            // byte offset before indexing whole pixels. The top byte is alpha, which serves as the
            // coverage; the surface's own colour is ignored.
            return reinterpret_cast<const Uint32*>(pixels + static_cast<std::ptrdiff_t>(y) * pitch)[x] >> 24;
        },
        x0, y0, color);
}

int LineX(int width, int lineWidth, TextAlign align) {
    if (align == TextAlign::Center)
        return (width - lineWidth) / 2;
    if (align == TextAlign::Right)
        return width - lineWidth;
    return 0;
}

} // namespace

TextRenderer::TextRenderer(const FontPaths& paths)
    : m_fonts(std::make_unique<FontLibrary>(paths)), m_current(this) {}

TextRenderer::~TextRenderer() = default;

TextRenderer* TextRenderer::Current() {
    return CurrentInstance<TextRenderer>::Get();
}

int TextRenderer::LineHeight(int pixelSize, bool bold) {
    TTF_Font* font = m_fonts->Get(pixelSize, bold);
    return font ? TTF_FontLineSkip(font) : pixelSize;
}

// Tries the cheapest source first: a cached texture's size, then the glyph line, then a full
// layout. A hit here does not refresh lastUsedFrame, so measuring alone doesn't keep an entry
// alive. The path choice has to match Render's, or the measured size could differ from the
// texture's.
Vec2 TextRenderer::Measure(std::span<const TextRun> runs, const TextStyle& style) {
    if (!HasText(runs))
        return {0.0f, 0.0f};
    if (Entry* e = Find(Hash(runs, style), runs, style))
        return {static_cast<float>(e->texture->Width()), static_cast<float>(e->texture->Height())};
    if (m_glyphPath && m_glyphs.LayOutLine(runs, style.pixelSize, style.bold, style.wrapWidth, m_line))
        return {static_cast<float>(TextureWidth(m_line.width, style)), static_cast<float>(m_line.height)};
    const TextLayout layout = LayOutText(m_fonts->Get(style.pixelSize, style.bold), runs, style.wrapWidth);
    return {static_cast<float>(TextureWidth(layout.width, style)), static_cast<float>(layout.height)};
}

TextRenderer::Entry* TextRenderer::Find(std::uint64_t hash, std::span<const TextRun> runs,
                                        const TextStyle& style) {
    // Different texts can share a hash, so each entry under it is compared in full before it
    // counts as a hit.
    auto [first, last] = m_cache.equal_range(hash);
    for (auto it = first; it != last; ++it) {
        Entry& e = it->second;
        if (e.style == style && std::equal(e.runs.begin(), e.runs.end(), runs.begin(), runs.end()))
            return &e;
    }
    return nullptr;
}

void TextRenderer::EvictOld(std::uint64_t now) {
    // One sweep per frame is enough unless the cache is full; then each miss sweeps again.
    if (now == m_lastEvictionFrame && m_cache.size() < kMaxEntries)
        return;
    m_lastEvictionFrame = now;
    // Entries used in this or the previous frame always stay, so a returned pointer lives on.
    const std::uint64_t keepAfter = m_cache.size() >= kMaxEntries
                                        ? (now > 1 ? now - 1 : 0)
                                        : (now > kEvictAfterFrames ? now - kEvictAfterFrames : 0);
    // A text drawn from cached glyphs costs little to draw again, so it goes as soon as its pointer
    // may be dropped (two frames unused): a counting label recycles the same few textures.
    const auto glyphsUnused = [now](const Entry& e) { return e.fromGlyphs && e.lastUsedFrame + 2 <= now; };
    for (auto it = m_cache.begin(); it != m_cache.end();)
        if (it->second.lastUsedFrame < keepAfter || glyphsUnused(it->second)) {
            // Fetched before the extraction, which invalidates the iterator to the extracted node.
            // Extracting rather than erasing keeps the entry's texture and run buffers alive for
            // AddEntry.
            auto next = std::next(it);
            m_spares.push_back(m_cache.extract(it));
            it = next;
        } else {
            ++it;
        }
    if (m_spares.size() > kMaxSpares) // the oldest go
        m_spares.erase(m_spares.begin(), m_spares.end() - static_cast<std::ptrdiff_t>(kMaxSpares));
    m_entryCount = m_cache.size();
}

// Puts an entry under `hash` with a texture of the given size, recycling a spare where there is
// one. A recycled entry still holds its former runs, style and frame, so the caller must set them
// all before the next lookup.
TextRenderer::Entry& TextRenderer::AddEntry(std::uint64_t hash, int width, int height) {
    // Newest spares first: they are the likeliest to have the size (the same label counting on).
    auto spare = std::find_if(m_spares.rbegin(), m_spares.rend(), [&](const Cache::node_type& s) {
        const Texture2D& t = *s.mapped().texture;
        return t.Width() == width && t.Height() == height;
    });
    const bool sized = spare != m_spares.rend();
    // No spare has the right size, so the newest one is taken for its map node and run buffers,
    // and its texture is replaced below.
    if (!sized && !m_spares.empty())
        spare = m_spares.rbegin();
    if (spare == m_spares.rend()) {
        Entry& e = m_cache.emplace(hash, Entry{})->second;
        e.texture = std::make_unique<Texture2D>(width, height, TextureFormat::RGBA32);
        return e;
    }
    Cache::node_type node = std::move(*spare);
    // A reverse iterator's base() is one place past its element, so the next one's base() is the
    // element itself.
    m_spares.erase(std::next(spare).base());
    // The key may be changed only while the node is outside the map.
    node.key() = hash;
    Entry& e = m_cache.insert(std::move(node))->second;
    if (sized) {
        const std::span<std::uint8_t> pixels = e.texture->DataForRewrite(); // applied before drawn
        // Composite blends over what is already there, so the previous text must be cleared or it
        // would show through.
        std::fill(pixels.begin(), pixels.end(), std::uint8_t{0});
    } else {
        e.texture = std::make_unique<Texture2D>(width, height, TextureFormat::RGBA32);
    }
    return e;
}

// Draws each line segment by segment, so every colour change gets its own surface. Line i starts
// at i * lineSkip: with a skip of 40 the third line is at 80. An empty line has no segments but
// still takes up its row.
void TextRenderer::DrawShaped(const TextCanvas& texture, TTF_Font* font, const TextLayout& layout,
                              TextAlign align) {
    const int lineSkip = TTF_FontLineSkip(font);
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        const TextLine& line = layout.lines[i];
        int x = LineX(texture.width, line.width, align);
        const int y = static_cast<int>(i) * lineSkip;
        for (const TextLine::Segment& seg : line.segments) {
            SDL_Surface* glyphs =
                TTF_RenderUTF8_Blended(font, seg.text.c_str(), SDL_Color{255, 255, 255, 255});
            if (!glyphs)
                continue; // e.g. a segment of only zero-width characters
            SDL_LockSurface(glyphs);
            CompositeSurface(texture, glyphs, x, y, seg.color);
            SDL_UnlockSurface(glyphs);
            int advance = 0, h = 0;
            // Steps on by the measured text width, which can differ from the surface's width; the
            // latter is only the fallback when measuring fails.
            x += TTF_SizeUTF8(font, seg.text.c_str(), &advance, &h) == 0 ? advance : glyphs->w;
            SDL_FreeSurface(glyphs);
        }
    }
}

// Draws a single line from glyph coverage that is already rasterised, so no font call is needed.
// Each box starts at row 0, and p.x counts from the start of the line, which alignment then shifts
// as a whole.
void TextRenderer::DrawGlyphs(const TextCanvas& texture, const GlyphLine& line, TextAlign align) {
    const int x0 = LineX(texture.width, line.width, align);
    for (const GlyphLine::Placed& p : line.glyphs) {
        const CachedGlyph& g = *p.glyph;
        Composite(
            texture, g.width, g.height,
            [&](int x, int y) {
                return g.coverage[static_cast<std::size_t>(y) * static_cast<std::size_t>(g.width) + x];
            },
            x0 + p.x, 0, p.color);
    }
}

// Returns null for empty text or when there is no font. The texture belongs to the cache: the
// pointer holds through the next frame, and calling Render again renews it. After that the entry
// may be evicted and its texture redrawn with other text, so callers should ask each frame rather
// than store it.
const Texture2D* TextRenderer::Render(std::span<const TextRun> runs, const TextStyle& style) {
    if (!HasText(runs))
        return nullptr;
    const std::uint64_t now = CurrentFrame();
    const std::uint64_t hash = Hash(runs, style);
    if (Entry* e = Find(hash, runs, style)) {
        e->lastUsedFrame = now;
        return e->texture.get();
    }
    // Done before the new entry is added, so textures released now can be reused for this very
    // text.
    EvictOld(now);

    TTF_Font* font = m_fonts->Get(style.pixelSize, style.bold);
    if (!font)
        return nullptr;
    // m_line is scratch shared with Measure, filled here and read below. When the glyph path is
    // off or declines the text, the full layout takes over.
    const bool glyphs =
        m_glyphPath && m_glyphs.LayOutLine(runs, style.pixelSize, style.bold, style.wrapWidth, m_line);
    TextLayout layout;
    if (!glyphs)
        layout = LayOutText(font, runs, style.wrapWidth);
    // Text made only of zero-width characters can measure 0; the texture still gets at least one
    // pixel each way.
    const int width = std::max(1, TextureWidth(glyphs ? m_line.width : layout.width, style));
    const int height = std::max(1, glyphs ? m_line.height : layout.height);
    Entry& entry = AddEntry(hash, width, height);
    // Drawn and applied here, before any draw can see the texture: no copy of its old pixels.
    const TextCanvas canvas{entry.texture->DataForRewrite(), width, height};
    if (glyphs)
        DrawGlyphs(canvas, m_line, style.align);
    else
        DrawShaped(canvas, font, layout, style.align);
    entry.texture->SetFilter(FilterMode::Bilinear);
    entry.texture->Apply();
    ++m_renderCount;
    m_glyphRenderCount += glyphs ? 1 : 0;
    // Copied because the span belongs to the caller, and Find needs the full runs and style to
    // recognise this text later.
    entry.runs.assign(runs.begin(), runs.end());
    entry.style = style;
    entry.fromGlyphs = glyphs;
    entry.lastUsedFrame = now;
    m_entryCount = m_cache.size();
    return entry.texture.get();
}

} // namespace Engine
