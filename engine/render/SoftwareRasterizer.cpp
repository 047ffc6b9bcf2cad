#include "engine/render/SoftwareRasterizer.h"

#include "engine/render/ColorBytes.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace Engine {

namespace {

// Pixels are bytes R, G, B, A in memory, read as one little-endian word.
static_assert(std::endian::native == std::endian::little, "pixel packing assumes a little-endian CPU");

inline std::uint32_t Pack(std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a) {
    return r | (g << 8) | (b << 16) | (a << 24);
}

// x * y / 255, rounded.
inline std::uint32_t Mul(std::uint32_t x, std::uint32_t y) {
    const std::uint32_t t = x * y + 128;
    return (t + (t >> 8)) >> 8;
}

// Straight-alpha "over" of a packed colour with coverage a (1..255):
// rgb = src * a + dst * (1 - a), alpha = a + dstA * (1 - a). Two channels per multiply; each
// 16-bit lane stays below 65536, so lanes never carry into each other.
inline void Blend(std::uint32_t& dst, std::uint32_t src, std::uint32_t a) {
    if (a == 255) {
        dst = src | 0xff000000u;
        return;
    }
    const std::uint32_t d = dst;
    const std::uint32_t ia = 255 - a;
    const std::uint32_t s = src | 0xff000000u; // the alpha lane blends 255 over dstA
    std::uint32_t rb = (s & 0x00ff00ffu) * a + (d & 0x00ff00ffu) * ia;
    std::uint32_t ag = ((s >> 8) & 0x00ff00ffu) * a + ((d >> 8) & 0x00ff00ffu) * ia;
    rb = ((rb + 0x00800080u + ((rb >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
    ag = (ag + 0x00800080u + ((ag >> 8) & 0x00ff00ffu)) & 0xff00ff00u;
    dst = rb | ag;
}

// One edge as a x + b y + c >= 0 (inside). Coefficients come from the endpoints in a fixed order and
// are negated for the reverse direction, so neighbours sharing an edge compute the exact same line.
struct Edge {
    float a, b, c;
    bool ownsTies; // pixel centres exactly on the edge belong to this side
};

Edge MakeEdge(Vec2 from, Vec2 to) {
    const bool flip = (to.y < from.y) || (to.y == from.y && to.x < from.x);
    const Vec2 p = flip ? to : from;
    const Vec2 q = flip ? from : to;
    Edge e{p.y - q.y, q.x - p.x, p.x * q.y - p.y * q.x, false};
    if (flip) {
        e.a = -e.a;
        e.b = -e.b;
        e.c = -e.c;
    }
    // Pixel centres exactly on the line belong to left edges (a > 0) and, of horizontal ones, to one
    // fixed orientation; the neighbour across the edge sees the opposite sign and leaves them.
    e.ownsTies = e.a > 0.0f || (e.a == 0.0f && e.b > 0.0f);
    return e;
}

// An attribute's plane over the screen: f(x, y) = f0 + dx (x - x0) + dy (y - y0).
struct Plane {
    float dx, dy, base; // base is f at (0, 0)
    float At(float x, float y) const { return base + dx * x + dy * y; }
};

Plane MakePlane(const Vec2 (&p)[3], float f0, float f1, float f2, float invArea) {
    const float e1x = p[1].x - p[0].x, e1y = p[1].y - p[0].y;
    const float e2x = p[2].x - p[0].x, e2y = p[2].y - p[0].y;
    const float dx = ((f1 - f0) * e2y - (f2 - f0) * e1y) * invArea;
    const float dy = ((f2 - f0) * e1x - (f1 - f0) * e2x) * invArea;
    return {dx, dy, f0 - dx * p[0].x - dy * p[0].y};
}

struct TextureView {
    const std::uint8_t* data = nullptr;
    int width = 1, height = 1; // rows are tightly packed
};

// The texel at x of a texture row as a packed colour.
template <int Bpp> inline std::uint32_t FetchAt(const std::uint8_t* row, int x) {
    const std::uint8_t* p = row + static_cast<std::size_t>(x) * Bpp;
    if constexpr (Bpp == 4) {
        std::uint32_t texel;
        std::memcpy(&texel, p, 4);
        return texel;
    } else {
        return Pack(p[0], p[1], p[2], 255u);
    }
}

template <int Bpp> inline std::uint32_t Fetch(const TextureView& t, int x, int y) {
    return FetchAt<Bpp>(t.data + static_cast<std::size_t>(y) * static_cast<std::size_t>(t.width) * Bpp, x);
}

// Texel times a per-channel colour (bytes).
inline std::uint32_t Modulate(std::uint32_t t, const std::uint32_t (&c)[4]) {
    return Pack(Mul(t & 0xff, c[0]), Mul((t >> 8) & 0xff, c[1]), Mul((t >> 16) & 0xff, c[2]),
                Mul(t >> 24, c[3]));
}

// Four channels as 16-bit lanes (the upper four unused): one vector multiply does what Mul does
// per channel, with the same rounding, so the result is bit-identical to the scalar forms.
using Lanes = std::uint16_t __attribute__((vector_size(16)));
using Bytes = std::uint8_t __attribute__((vector_size(8)));

inline Lanes Widen(std::uint32_t px) {
    const std::uint64_t wide = px;
    Bytes b;
    std::memcpy(&b, &wide, sizeof(b));
    return __builtin_convertvector(b, Lanes);
}

inline std::uint32_t Narrow(Lanes v) {
    const Bytes b = __builtin_convertvector(v, Bytes);
    std::uint32_t px;
    std::memcpy(&px, &b, sizeof(px));
    return px;
}

// Blend(dst, Modulate(texel, c), alpha) in lanes; texels that come out clear leave dst as it is.
inline void ModulateBlend(std::uint32_t& dst, std::uint32_t texel, Lanes c) {
    if ((texel >> 24) == 0)
        return;
    Lanes m = Widen(texel) * c + 128;
    m = (m + (m >> 8)) >> 8;
    const std::uint16_t a = m[3];
    if (a == 0)
        return;
    if (a == 255) {
        dst = Narrow(m) | 0xff000000u;
        return;
    }
    m[3] = 255; // the alpha lane blends 255 over the target's alpha
    const Lanes av = {a, a, a, a, 0, 0, 0, 0};
    Lanes r = m * av + Widen(dst) * (255 - av);
    r = (r + 128 + (r >> 8)) >> 8;
    dst = Narrow(r);
}

struct Span {
    std::uint32_t* row;
    int x0, x1;   // the pixels written
    int xref;     // where the span starts within the clip: texel steps count from here
    float px, py; // centre of pixel xref
};

// f as an int within lo..hi; NaN gives lo. Keeps far-away or broken vertices from undefined casts.
inline int ClampToInt(float f, int lo, int hi) {
    if (!(f > static_cast<float>(lo)))
        return lo;
    if (f >= static_cast<float>(hi))
        return hi;
    return static_cast<int>(f);
}

// Texel coordinate to 16.16 fixed point. Absurd values (the gradients of a sliver triangle) are
// limited, so the conversion stays defined and span arithmetic cannot overflow; NaN becomes 0.
inline std::int64_t ToFixed(float f) {
    constexpr double kLimit = 1e12;
    const double scaled = std::floor(static_cast<double>(f) * 65536.0);
    if (std::isnan(scaled))
        return 0;
    return static_cast<std::int64_t>(std::clamp(scaled, -kLimit, kLimit));
}

// The inner loop of a textured span: u and v in 16.16 fixed point, stepping (du, dv) a pixel.
// Opaque: every texel comes out with alpha 255, so it replaces the pixel without a test.
template <int Bpp, bool Modulated, bool Clamp, bool OneRow, bool Opaque>
void SpanLoop(const Span& s, const TextureView& tex, std::int64_t fu, std::int64_t fv, std::int64_t du,
              std::int64_t dv, const std::uint32_t (&c)[4]) {
    const int maxX = tex.width - 1, maxY = tex.height - 1;
    const auto row = [&](std::int64_t f) {
        const int ty = static_cast<int>(f >> 16);
        return tex.data + static_cast<std::size_t>(Clamp ? std::clamp(ty, 0, maxY) : ty) *
                              static_cast<std::size_t>(tex.width) * Bpp;
    };
    const std::uint8_t* texRow = row(fv);
    std::uint32_t* out = s.row;
    [[maybe_unused]] const Lanes lanes = {static_cast<std::uint16_t>(c[0]),
                                          static_cast<std::uint16_t>(c[1]),
                                          static_cast<std::uint16_t>(c[2]),
                                          static_cast<std::uint16_t>(c[3]),
                                          0,
                                          0,
                                          0,
                                          0};
    for (int x = s.x0; x < s.x1; ++x, fu += du) {
        if constexpr (!OneRow) {
            texRow = row(fv);
            fv += dv;
        }
        const int tx = static_cast<int>(fu >> 16);
        std::uint32_t texel = FetchAt<Bpp>(texRow, Clamp ? std::clamp(tx, 0, maxX) : tx);
        if constexpr (Modulated && !Opaque) {
            ModulateBlend(out[x], texel, lanes);
            continue;
        }
        if constexpr (Modulated)
            texel = Modulate(texel, c);
        if constexpr (Opaque) {
            out[x] = texel | 0xff000000u;
        } else {
            const std::uint32_t a = texel >> 24;
            if (a != 0)
                Blend(out[x], texel, a);
        }
    }
}

template <int Bpp, bool Modulated, bool Opaque>
void SpanLoopFor(bool clamp, bool oneRow, const Span& s, const TextureView& tex, std::int64_t fu,
                 std::int64_t fv, std::int64_t du, std::int64_t dv, const std::uint32_t (&c)[4]) {
    if (oneRow) // unrotated: one texture row along the whole span
        clamp ? SpanLoop<Bpp, Modulated, true, true, Opaque>(s, tex, fu, fv, du, dv, c)
              : SpanLoop<Bpp, Modulated, false, true, Opaque>(s, tex, fu, fv, du, dv, c);
    else
        clamp ? SpanLoop<Bpp, Modulated, true, false, Opaque>(s, tex, fu, fv, du, dv, c)
              : SpanLoop<Bpp, Modulated, false, false, Opaque>(s, tex, fu, fv, du, dv, c);
}

// Textured span with one colour for the whole triangle. Bpp 0 = no texture (white). `opaque`: the
// texture has no translucent texel and the colour's alpha is 255.
template <int Bpp, bool Modulated>
void TexturedSpan(const Span& s, const TextureView& tex, const Plane& u, const Plane& v,
                  const std::uint32_t (&c)[4], bool opaque) {
    if constexpr (Bpp == 0) {
        const std::uint32_t colour = Modulated ? Pack(c[0], c[1], c[2], c[3]) : 0xffffffffu;
        const std::uint32_t a = colour >> 24;
        if (a == 255)
            std::fill(s.row + s.x0, s.row + s.x1, colour);
        else
            for (int x = s.x0; x < s.x1; ++x)
                Blend(s.row[x], colour, a);
        return;
    } else {
        // Stepping from the span's start in the clip, not from the first pixel written, keeps a pixel's
        // texel the same however the target is cut into bands and changed regions.
        const std::int64_t du = ToFixed(u.dx);
        const std::int64_t dv = ToFixed(v.dx);
        const std::int64_t skip = s.x0 - s.xref;
        const std::int64_t fu = ToFixed(u.At(s.px, s.py)) + du * skip;
        const std::int64_t fv = ToFixed(v.At(s.px, s.py)) + dv * skip;
        // Coordinates are linear along the span, so its two ends tell whether any texel needs clamping.
        const std::int64_t n = s.x1 - s.x0 - 1;
        const auto inside = [](std::int64_t f0, std::int64_t f1, int size) {
            return std::min(f0, f1) >= 0 && (std::max(f0, f1) >> 16) < size;
        };
        const bool clamp = !inside(fu, fu + du * n, tex.width) || !inside(fv, fv + dv * n, tex.height);
        if (opaque)
            SpanLoopFor<Bpp, Modulated, true>(clamp, dv == 0, s, tex, fu, fv, du, dv, c);
        else
            SpanLoopFor<Bpp, Modulated, false>(clamp, dv == 0, s, tex, fu, fv, du, dv, c);
    }
}

// Slow path: colours differ per vertex, so every channel is interpolated.
template <int Bpp>
void GradientSpan(const Span& s, const TextureView& tex, const Plane& u, const Plane& v,
                  const Plane (&col)[4]) {
    for (int x = s.x0; x < s.x1; ++x) {
        const float px = static_cast<float>(x) + 0.5f;
        std::uint32_t texel = 0xffffffffu;
        if constexpr (Bpp != 0) {
            const int tx = ClampToInt(std::floor(u.At(px, s.py)), 0, tex.width - 1);
            const int ty = ClampToInt(std::floor(v.At(px, s.py)), 0, tex.height - 1);
            texel = Fetch<Bpp>(tex, tx, ty);
        }
        const std::uint32_t c[4] = {ToByte(col[0].At(px, s.py)), ToByte(col[1].At(px, s.py)),
                                    ToByte(col[2].At(px, s.py)), ToByte(col[3].At(px, s.py))};
        texel = Modulate(texel, c);
        const std::uint32_t a = texel >> 24;
        if (a != 0)
            Blend(s.row[x], texel, a);
    }
}

} // namespace

void SoftwareRasterizer::Fill(PixelBuffer& target, PixelRect rect, const Rgba& color) {
    rect.x0 = std::max(rect.x0, 0);
    rect.y0 = std::max(rect.y0, 0);
    rect.x1 = std::min(rect.x1, target.width);
    rect.y1 = std::min(rect.y1, target.height);
    if (rect.Empty())
        return;
    const std::uint32_t px = Pack(ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a));
    for (int y = rect.y0; y < rect.y1; ++y)
        std::fill_n(target.pixels + static_cast<std::ptrdiff_t>(y) * target.pitch + rect.x0,
                    rect.x1 - rect.x0, px);
}

PixelRect SoftwareRasterizer::Reach(const UIVertex& a, const UIVertex& b, const UIVertex& c, PixelRect clip) {
    const float minX = std::min({a.position.x, b.position.x, c.position.x});
    const float maxX = std::max({a.position.x, b.position.x, c.position.x});
    const float minY = std::min({a.position.y, b.position.y, c.position.y});
    const float maxY = std::max({a.position.y, b.position.y, c.position.y});
    if (!(std::isfinite(minX) && std::isfinite(maxX) && std::isfinite(minY) && std::isfinite(maxY)))
        return clip;
    return {ClampToInt(std::floor(minX) - 1.0f, clip.x0, clip.x1),
            ClampToInt(std::floor(minY) - 1.0f, clip.y0, clip.y1),
            ClampToInt(std::ceil(maxX) + 2.0f, clip.x0, clip.x1),
            ClampToInt(std::ceil(maxY) + 2.0f, clip.y0, clip.y1)};
}

void SoftwareRasterizer::DrawTriangle(PixelBuffer& target, const Texture2D* texture, const UIVertex& va,
                                      const UIVertex& vb, const UIVertex& vc, PixelRect clip) {
    DrawTriangle(target, texture, va, vb, vc, clip, clip);
}

void SoftwareRasterizer::DrawTriangle(PixelBuffer& target, const Texture2D* texture, const UIVertex& va,
                                      const UIVertex& vb, const UIVertex& vc, PixelRect clip,
                                      PixelRect paint) {
    const UIVertex* v[3] = {&va, &vb, &vc};
    float area = (vb.position.x - va.position.x) * (vc.position.y - va.position.y) -
                 (vb.position.y - va.position.y) * (vc.position.x - va.position.x);
    if (!(std::abs(area) > 1e-8f))
        return; // degenerate (or NaN)
    if (area < 0.0f) {
        std::swap(v[1], v[2]);
        area = -area;
    }
    const Vec2 p[3] = {v[0]->position, v[1]->position, v[2]->position};
    clip.x0 = std::max(clip.x0, 0);
    clip.y0 = std::max(clip.y0, 0);
    clip.x1 = std::min(clip.x1, target.width);
    clip.y1 = std::min(clip.y1, target.height);
    // Spans never leave the triangle's reach, even where rounded edge bounds would: what changed-tile
    // tracking counts on. Most triangles miss a small paint rectangle entirely and end here.
    clip = clip.Intersect(Reach(va, vb, vc, clip));
    paint = paint.Intersect(clip);
    if (paint.Empty())
        return;
    const float minY = std::min({p[0].y, p[1].y, p[2].y}), maxY = std::max({p[0].y, p[1].y, p[2].y});
    const int y0 = ClampToInt(std::ceil(minY - 0.5f), paint.y0, paint.y1);
    const int y1 = ClampToInt(std::ceil(maxY - 0.5f) + 1.0f, paint.y0, paint.y1);
    if (y0 >= y1)
        return;

    const Edge edges[3] = {MakeEdge(p[0], p[1]), MakeEdge(p[1], p[2]), MakeEdge(p[2], p[0])};
    const float invArea = 1.0f / area;

    TextureView tex;
    int bpp = 0;
    bool opaqueTexture = false;
    if (texture) {
        tex.data = texture->ShownData().data();
        tex.width = texture->Width();
        tex.height = texture->Height();
        bpp = texture->BytesPerPixel();
        opaqueTexture = texture->ShownOpaque();
    }
    const Plane u =
        MakePlane(p, v[0]->uv.x * tex.width, v[1]->uv.x * tex.width, v[2]->uv.x * tex.width, invArea);
    const Plane w =
        MakePlane(p, v[0]->uv.y * tex.height, v[1]->uv.y * tex.height, v[2]->uv.y * tex.height, invArea);

    const bool uniform = v[0]->color == v[1]->color && v[1]->color == v[2]->color;
    const std::uint32_t c[4] = {ToByte(v[0]->color.r), ToByte(v[0]->color.g), ToByte(v[0]->color.b),
                                ToByte(v[0]->color.a)};
    const bool modulate = !(c[0] == 255 && c[1] == 255 && c[2] == 255 && c[3] == 255);
    Plane col[4]{}; // only read when !uniform; zeroed because g++ cannot prove that
    if (!uniform)
        for (int i = 0; i < 4; ++i)
            col[i] = MakePlane(p, v[0]->color[i], v[1]->color[i], v[2]->color[i], invArea);
    if (uniform && c[3] == 0)
        return;
    const bool opaque = opaqueTexture && c[3] == 255;

    for (int y = y0; y < y1; ++y) {
        const float py = static_cast<float>(y) + 0.5f;
        // Intersect the three half-planes with this row: lo <= pixel centre < hi. Left edges (a > 0)
        // include centres lying exactly on them, right edges do not, so a shared edge counts once.
        float lo = -1e30f, hi = 1e30f;
        bool empty = false;
        for (const Edge& e : edges) {
            const float k = e.b * py + e.c;
            if (e.a == 0.0f) {
                if (k < 0.0f || (k == 0.0f && !e.ownsTies))
                    empty = true;
                continue;
            }
            const float bound = -k / e.a;
            if (e.a > 0.0f)
                lo = std::max(lo, bound);
            else
                hi = std::min(hi, bound);
        }
        if (empty || !(lo < hi))
            continue;
        const float first = std::ceil(lo - 0.5f);
        const float last = std::ceil(hi - 0.5f); // one past the last pixel
        const int xref = ClampToInt(first, clip.x0, clip.x1);
        const int x0 = std::max(xref, paint.x0);
        const int x1 = ClampToInt(last, paint.x0, paint.x1);
        if (x0 >= x1)
            continue;
        const Span s{target.pixels + static_cast<std::ptrdiff_t>(y) * target.pitch,
                     x0,
                     x1,
                     xref,
                     static_cast<float>(xref) + 0.5f,
                     py};
        if (!uniform) {
            if (bpp == 4)
                GradientSpan<4>(s, tex, u, w, col);
            else if (bpp == 3)
                GradientSpan<3>(s, tex, u, w, col);
            else
                GradientSpan<0>(s, tex, u, w, col);
        } else if (bpp == 4) {
            modulate ? TexturedSpan<4, true>(s, tex, u, w, c, opaque)
                     : TexturedSpan<4, false>(s, tex, u, w, c, opaque);
        } else if (bpp == 3) {
            modulate ? TexturedSpan<3, true>(s, tex, u, w, c, opaque)
                     : TexturedSpan<3, false>(s, tex, u, w, c, opaque);
        } else {
            modulate ? TexturedSpan<0, true>(s, tex, u, w, c, opaque)
                     : TexturedSpan<0, false>(s, tex, u, w, c, opaque);
        }
    }
}

PixelRect SoftwareRasterizer::CommandClip(const DrawList::Command& cmd, PixelRect clip) {
    return cmd.clipped ? clip.Intersect(PixelRect::Covering(cmd.clip)) : clip;
}

int SoftwareRasterizer::Batches(const DrawList& list, PixelRect clip) {
    int batches = 0;
    for (const DrawList::Command& cmd : list.Commands())
        batches += !CommandClip(cmd, clip).Empty() && cmd.indexCount != 0;
    return batches;
}

int SoftwareRasterizer::Draw(PixelBuffer& target, const DrawList& list, PixelRect clip) {
    return Draw(target, list, clip, clip);
}

PixelRect SoftwareRasterizer::PassClip(const FrameDraw::Pass& pass, PixelRect whole) {
    return pass.clipped ? pass.clip.Intersect(whole) : whole;
}

void SoftwareRasterizer::DrawFrame(PixelBuffer& target, const FrameDraw& frame, PixelRect paint) {
    Fill(target, paint, Rgba(Vec3(frame.clear), 1.0f));
    if (!frame.fill.Empty())
        Fill(target, frame.fill.Intersect(paint), frame.fillColor);
    for (int i = 0; i < frame.passCount; ++i)
        Draw(target, *frame.passes[i].list, PassClip(frame.passes[i], {0, 0, target.width, target.height}),
             paint);
}

int SoftwareRasterizer::Draw(PixelBuffer& target, const DrawList& list, PixelRect clip, PixelRect paint) {
    int batches = 0;
    const auto& vertices = list.Vertices();
    const auto& indices = list.Indices();
    for (const DrawList::Command& cmd : list.Commands()) {
        const PixelRect r = CommandClip(cmd, clip);
        if (r.Empty() || cmd.indexCount == 0)
            continue;
        ++batches;
        if (r.Intersect(paint).Empty())
            continue;
        for (int i = cmd.firstIndex; i + 2 < cmd.firstIndex + cmd.indexCount; i += 3)
            DrawTriangle(target, cmd.texture, vertices[static_cast<std::size_t>(indices[i])],
                         vertices[static_cast<std::size_t>(indices[i + 1])],
                         vertices[static_cast<std::size_t>(indices[i + 2])], r, paint);
    }
    return batches;
}

} // namespace Engine
