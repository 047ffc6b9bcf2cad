/*
 * Lays out coloured runs, draws each segment with SDL_ttf and blends the glyphs into one texture,
 * which is kept for later requests. Render first looks for an entry with equal runs and style; on
 * a miss it evicts old entries, builds the texture and stores it. Measure shares the lookup and
 * the layout but stores nothing. Ages are counted in runtime frames, so a caller keeps its texture
 * alive by asking Render for it again.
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

// A soft limit: reaching it makes eviction stricter, but entries in recent use may still take the
// cache beyond it.
constexpr std::size_t kMaxEntries = 1024;

std::uint64_t Mix(std::uint64_t h, const void* data, std::size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < n; ++i) {
        h ^= p[i];
        h *= 1099511628211ull; // FNV-1a
    }
    return h;
}

std::uint64_t Hash(std::span<const TextRun> runs, const TextStyle& style) {
    std::uint64_t h = 14695981039346656037ull;
    for (const TextRun& r : runs) {
        h = Mix(h, r.text.data(), r.text.size());
        h = Mix(h, &r.color, sizeof(r.color));
        // Marks the end of a run, so the boundaries between runs enter the hash as well as their
        // bytes.
        h = Mix(h, "\x1f", 1);
    }
    // The fields are mixed one at a time because the struct's padding bytes have no defined value
    // and could give equal styles different hashes.
    h = Mix(h, &style.pixelSize, sizeof(style.pixelSize));
    h = Mix(h, &style.wrapWidth, sizeof(style.wrapWidth));
    h = Mix(h, &style.align, sizeof(style.align));
    h = Mix(h, &style.bold, sizeof(style.bold));
    return h;
}

std::uint64_t CurrentFrame() {
    Runtime* rt = Runtime::CurrentOrNull();
    // Without a runtime the frame stays 0, so entries do not age.
    return rt ? rt->FrameCount() : 0;
}

bool HasText(std::span<const TextRun> runs) {
    return std::any_of(runs.begin(), runs.end(), [](const TextRun& r) { return !r.text.empty(); });
}

int TextureWidth(const TextLayout& layout, const TextStyle& style) {
    const int wrap = style.wrapWidth > 0.0f ? static_cast<int>(std::ceil(style.wrapWidth)) : 0;
    // Normally the wrap width decides, rounded up (100.5 gives 101), but a single character wider
    // than the wrap width still needs its full line width.
    return std::max(layout.width, wrap);
}

// Straight-alpha "over" of a white glyph coverage surface tinted with `color` at (x0, y0).
void Composite(Texture2D& dst, const SDL_Surface* glyphs, int x0, int y0, const Rgba& color) {
    const std::uint8_t cr = ToByte(color.r), cg = ToByte(color.g), cb = ToByte(color.b);
    const float ca = std::clamp(color.a, 0.0f, 1.0f);
    std::uint8_t* out = dst.MutableData().data();
    const int w = dst.Width();
    const int h = dst.Height();
    for (int y = 0; y < glyphs->h; ++y) {
        const int ty = y0 + y;
        if (ty < 0 || ty >= h)
            continue;
        // Rows are stepped by pitch, in bytes, because a surface row may be longer than its
        // pixels.
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const std::uint8_t*>(glyphs->pixels) +
                                                          static_cast<std::ptrdiff_t>(y) * glyphs->pitch);
        for (int x = 0; x < glyphs->w; ++x) {
            const int tx = x0 + x;
            if (tx < 0 || tx >= w)
                continue;
            const float sa = static_cast<float>(row[x] >> 24) / 255.0f * ca; // Blended is ARGB8888
            if (sa <= 0.0f)
                continue;
            std::uint8_t* p = out + (static_cast<std::size_t>(ty) * static_cast<std::size_t>(w) + tx) * 4;
            const float da = p[3] / 255.0f;
            const float oa = sa + da * (1.0f - sa);
            // Each colour is weighted by its share of the result's alpha. With sa and da both 0.5,
            // oa is 0.75, so 255 over 0 gives 127.5 / 0.75 = 170. The division is defined because
            // sa is above 0 here, which keeps oa above 0 too.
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

} // namespace

// The fonts open before m_current is constructed, so a renderer whose fonts cannot be opened does
// not become the current one.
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

Vec2 TextRenderer::Measure(std::span<const TextRun> runs, const TextStyle& style) {
    if (!HasText(runs))
        return {0.0f, 0.0f};
    // A hit here leaves lastUsedFrame alone: measuring a text does not keep its texture in the
    // cache, only rendering does.
    if (Entry* e = Find(Hash(runs, style), runs, style))
        return {static_cast<float>(e->texture->Width()), static_cast<float>(e->texture->Height())};
    const TextLayout layout = LayOutText(m_fonts->Get(style.pixelSize, style.bold), runs, style.wrapWidth);
    return {static_cast<float>(TextureWidth(layout, style)), static_cast<float>(layout.height)};
}

TextRenderer::Entry* TextRenderer::Find(std::uint64_t hash, std::span<const TextRun> runs,
                                        const TextStyle& style) {
    // Different texts can share a hash, so every entry under it is compared by style and full runs
    // before it counts as a match.
    auto [first, last] = m_cache.equal_range(hash);
    for (auto it = first; it != last; ++it) {
        Entry& e = it->second;
        if (e.style == style && std::equal(e.runs.begin(), e.runs.end(), runs.begin(), runs.end()))
            return &e;
    }
    return nullptr;
}

void TextRenderer::EvictOld(std::uint64_t now) {
    // Below the limit one sweep per frame is enough; at the limit each miss sweeps again.
    if (now == m_lastEvictionFrame && m_cache.size() < kMaxEntries)
        return;
    m_lastEvictionFrame = now;
    // Entries used in this or the previous frame always stay, so a returned pointer lives on.
    const std::uint64_t keepAfter = m_cache.size() >= kMaxEntries
                                        ? (now > 1 ? now - 1 : 0)
                                        : (now > kEvictAfterFrames ? now - kEvictAfterFrames : 0);
    // At frame 500 keepAfter is 380 below the limit, so an entry last used in frame 379 goes and
    // one from 380 stays. At the limit it is 499. Erasing returns the next iterator, so the loop
    // advances only when it keeps an entry.
    for (auto it = m_cache.begin(); it != m_cache.end();)
        if (it->second.lastUsedFrame < keepAfter)
            it = m_cache.erase(it);
        else
            ++it;
    m_entryCount = m_cache.size();
}

const Texture2D* TextRenderer::Render(std::span<const TextRun> runs, const TextStyle& style) {
    if (!HasText(runs))
        return nullptr;
    const std::uint64_t now = CurrentFrame();
    const std::uint64_t hash = Hash(runs, style);
    if (Entry* e = Find(hash, runs, style)) {
        e->lastUsedFrame = now;
        return e->texture.get();
    }
    // Runs on misses only, and before the new entry is added. Frames served wholly from the cache
    // therefore drop nothing.
    EvictOld(now);

    TTF_Font* font = m_fonts->Get(style.pixelSize, style.bold);
    if (!font)
        return nullptr;
    const TextLayout layout = LayOutText(font, runs, style.wrapWidth);
    const int width = std::max(1, TextureWidth(layout, style));
    auto texture = std::make_unique<Texture2D>(width, std::max(1, layout.height), TextureFormat::RGBA32);
    const int lineSkip = TTF_FontLineSkip(font);
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        const TextLine& line = layout.lines[i];
        int x = 0;
        if (style.align == TextAlign::Center)
            x = (width - line.width) / 2;
        else if (style.align == TextAlign::Right)
            x = width - line.width;
        // Same spacing as the layout's height: three lines with skip 40 and font height 38 start
        // at 0, 40 and 80 and end at 118.
        const int y = static_cast<int>(i) * lineSkip;
        for (const TextLine::Segment& seg : line.segments) {
            SDL_Surface* glyphs =
                TTF_RenderUTF8_Blended(font, seg.text.c_str(), SDL_Color{255, 255, 255, 255});
            if (!glyphs)
                continue; // e.g. a segment of only zero-width characters
            SDL_LockSurface(glyphs);
            Composite(*texture, glyphs, x, y, seg.color);
            SDL_UnlockSurface(glyphs);
            int advance = 0, h = 0;
            // The next segment starts after the measured width of this one; the surface's width is
            // used only when measuring fails.
            x += TTF_SizeUTF8(font, seg.text.c_str(), &advance, &h) == 0 ? advance : glyphs->w;
            SDL_FreeSurface(glyphs);
        }
    }
    texture->SetFilter(FilterMode::Bilinear);
    texture->Apply();
    ++m_renderCount;

    Entry entry;
    // The span only borrows the caller's runs, so the entry needs its own copy for Find to compare
    // with later.
    entry.runs.assign(runs.begin(), runs.end());
    entry.style = style;
    entry.texture = std::move(texture);
    entry.lastUsedFrame = now;
    // The texture is held by pointer, so moving the entry into the map, or a later rehash, leaves
    // the returned address unchanged.
    auto it = m_cache.emplace(hash, std::move(entry));
    m_entryCount = m_cache.size();
    return it->second.texture.get();
}

} // namespace Engine
