#include "engine/render/GlyphCache.h"

#include "engine/render/TextLayout.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <string>

namespace Engine {

namespace {

std::uint64_t Key(int pixelSize, bool bold, std::uint32_t codePoint) {
    return (static_cast<std::uint64_t>(pixelSize) << 33) | (static_cast<std::uint64_t>(bold) << 32) |
           codePoint;
}

std::uint64_t SizeOf(std::uint64_t key) {
    return key >> 32;
}

// The shaper advances in 1/64 pixels but measures in whole ones: 64 advances (a run of 65
// copies against one) are the advance in 1/64 pixels, exactly.
int Advance64(TTF_Font* font, const std::string& utf8) {
    std::string many;
    for (int i = 0; i < 65; ++i)
        many += utf8;
    return TextWidth(font, many) - TextWidth(font, utf8);
}

std::string EncodeUtf8(std::uint32_t cp) {
    std::string s;
    if (cp < 0x80) {
        s += static_cast<char>(cp);
    } else if (cp < 0x800) {
        s += static_cast<char>(0xC0 | (cp >> 6));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        s += static_cast<char>(0xE0 | (cp >> 12));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return s;
}

// Where the shaper puts a glyph whose pen is at x64 (1/64 pixel): the whole pixel at or left of
// it. Rounding instead shifts about half the glyphs by a pixel against the shaper's own render.
int PenPixel(int x64) {
    return x64 >> 6;
}

} // namespace

bool GlyphCache::IsSimple(std::uint32_t cp) {
    // Characters that need no shaping in the fonts we ship: no combining marks, no joining, no
    // right-to-left, nothing zero-width. The soft hyphen is drawn only at a break, so it is left out.
    if (cp >= 0x20 && cp <= 0x7E)
        return true;
    if (cp >= 0xA0 && cp <= 0x17F)
        return cp != 0xAD;
    return (cp >= 0x2010 && cp <= 0x2027) || cp == 0x2009 || cp == 0x202F || (cp >= 0x2030 && cp <= 0x205E) ||
           (cp >= 0x20A0 && cp <= 0x20BF);
}

const CachedGlyph* GlyphCache::Find(int pixelSize, bool bold, std::uint32_t cp) {
    const std::uint64_t key = Key(pixelSize, bold, cp);
    if (auto it = m_glyphs.find(key); it != m_glyphs.end())
        return &it->second;
    if (m_missing.count(key))
        return nullptr;
    TTF_Font* font = m_fonts.Get(pixelSize, bold);
    if (!font || !TTF_GlyphIsProvided32(font, cp)) {
        m_missing.insert(key);
        return nullptr;
    }
    int minX = 0, minY = 0, maxY = 0;
    // A glyph reaching above the ascent or below the descent (a ring over a capital) moves the
    // shaper's baseline for the whole line; such text stays with the shaper.
    if (TTF_GlyphMetrics32(font, cp, &minX, nullptr, &minY, &maxY, nullptr) != 0 ||
        maxY > TTF_FontAscent(font) || minY < TTF_FontDescent(font)) {
        m_missing.insert(key);
        return nullptr;
    }
    CachedGlyph glyph;
    glyph.advance64 = Advance64(font, EncodeUtf8(cp));
    glyph.originX = std::max(0, -minX);
    glyph.height = TTF_FontHeight(font);
    // A glyph without ink (a space) still advances; its bitmap stays empty.
    if (SDL_Surface* s = TTF_RenderGlyph32_Blended(font, cp, SDL_Color{255, 255, 255, 255})) {
        SDL_LockSurface(s);
        glyph.width = s->w;
        glyph.height = s->h;
        glyph.coverage.resize(static_cast<std::size_t>(s->w) * static_cast<std::size_t>(s->h));
        for (int y = 0; y < s->h; ++y) {
            const auto* row = reinterpret_cast<const Uint32*>(static_cast<const std::uint8_t*>(s->pixels) +
                                                              static_cast<std::ptrdiff_t>(y) * s->pitch);
            for (int x = 0; x < s->w; ++x) // Blended is ARGB8888
                glyph.coverage[static_cast<std::size_t>(y) * static_cast<std::size_t>(s->w) + x] =
                    static_cast<std::uint8_t>(row[x] >> 24);
        }
        SDL_UnlockSurface(s);
        SDL_FreeSurface(s);
    }
    return &m_glyphs.emplace(key, std::move(glyph)).first->second;
}

void GlyphCache::Touch(int pixelSize, bool bold) {
    const std::uint64_t size = SizeOf(Key(pixelSize, bold, 0));
    ++m_uses;
    for (auto& [kept, lastUse] : m_sizes)
        if (kept == size) {
            lastUse = m_uses;
            return;
        }
    if (m_sizes.size() >= FontLibrary::kMaxOpenSizes) {
        // Only lines laid out from now on point at glyphs, so the oldest size can go.
        auto oldest = std::min_element(m_sizes.begin(), m_sizes.end(),
                                       [](const auto& a, const auto& b) { return a.second < b.second; });
        const std::uint64_t gone = oldest->first;
        std::erase_if(m_glyphs, [gone](const auto& entry) { return SizeOf(entry.first) == gone; });
        std::erase_if(m_missing, [gone](std::uint64_t key) { return SizeOf(key) == gone; });
        m_sizes.erase(oldest);
    }
    m_sizes.emplace_back(size, m_uses);
}

bool GlyphCache::LayOutLine(std::span<const TextRun> runs, int pixelSize, bool bold, float wrapWidth,
                            GlyphLine& line) {
    pixelSize = std::max(1, pixelSize);
    line.glyphs.clear();
    Touch(pixelSize, bold);
    int pen64 = 0;
    int left = 0, right = 0;
    for (const TextRun& run : runs) {
        const std::string& text = run.text;
        for (std::size_t i = 0; i < text.size();) {
            std::size_t next = i;
            const std::uint32_t cp = DecodeUtf8(text, i, next);
            i = std::min(next, text.size());
            if (!IsSimple(cp))
                return false;
            const CachedGlyph* glyph = Find(pixelSize, bold, cp);
            if (!glyph)
                return false;
            const int x = PenPixel(pen64) - glyph->originX;
            if (glyph->width > 0)
                line.glyphs.push_back({glyph, x, run.color});
            left = std::min(left, x);
            right = std::max(right, x + glyph->width);
            pen64 += glyph->advance64;
        }
    }
    right = std::max(right, PenPixel(pen64));
    // Ink left of the first pen position shifts the line right, as the shaper's own surface does.
    for (GlyphLine::Placed& p : line.glyphs)
        p.x -= left;
    line.width = right - left;
    TTF_Font* font = m_fonts.Get(pixelSize, bold);
    line.height = font ? TTF_FontHeight(font) : pixelSize;
    return wrapWidth <= 0.0f || static_cast<float>(line.width) <= wrapWidth;
}

} // namespace Engine
