/*
 * Describes each shape as a signed distance function (negative inside, positive outside) plus a
 * colour function, and hands both to Cover with a bounding box. Cover turns distance into coverage
 * for each pixel it visits, and Blend mixes the colour into the shared float canvas. Shapes
 * therefore stack in call order, while Clear, SetPixel and FillVerticalGradient overwrite what was
 * there. ToTexture only reads the canvas, so painting can go on afterwards and a later call builds
 * a new texture.
 */
#include "game/VectorPainter.h"

#include "engine/render/ColorBytes.h"
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cmath>

namespace Tolvane {

using Engine::Rgba;
using Engine::Vec2;

namespace {

// Folds the point into one quadrant around the centre and measures from the corner circle's
// centre: the length term handles points beyond it, the min term points inside. For a 10 x 10 box
// at the origin with radius 2, the centre (5, 5) gives q = (-3, -3) and distance -5, and (5, 12)
// gives q = (-3, 4) and distance 2.
float RoundedRectDistance(Vec2 p, Vec2 min, Vec2 max, float radius) {
    const Vec2 half = (max - min) * 0.5f;
    // A radius above half the shorter side would turn the inner box inside out, so it is cut to
    // that, which gives a capsule or a circle.
    radius = std::clamp(radius, 0.0f, std::min(half.x, half.y));
    const Vec2 q = glm::abs(p - (min + half)) - (half - Vec2(radius));
    return glm::length(glm::max(q, Vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    // t is the projection of p on the segment, held to 0..1 so that points past an end measure to
    // that end; this makes the round caps. Equal ends would divide by zero, so t = 0 measures to
    // a.
    const float t = len2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + ab * t));
}

} // namespace

// Sizes below 1 become 1, so the canvas has at least one pixel. The buffer is sized from the
// members, which are declared, and so initialised, before it.
VectorPainter::VectorPainter(int width, int height, Rgba clear)
    : m_width(std::max(1, width)), m_height(std::max(1, height)),
      m_pixels(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height), clear) {}

Rgba VectorPainter::Pixel(int x, int y) const {
    // The test comes before the casts, since a negative coordinate cast to size_t would become a
    // huge index.
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return Engine::Colors::Clear;
    return m_pixels[static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * m_width];
}

void VectorPainter::SetPixel(int x, int y, const Rgba& color) {
    if (x >= 0 && y >= 0 && x < m_width && y < m_height)
        m_pixels[static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * m_width] = color;
}

void VectorPainter::Clear(const Rgba& color) {
    std::fill(m_pixels.begin(), m_pixels.end(), color);
}

// Only alpha changes; with straight alpha the rgb needs no rescaling. A factor above 1 saturates
// at opaque.
void VectorPainter::MultiplyAlpha(float factor) {
    for (Rgba& c : m_pixels)
        c.a = std::clamp(c.a * factor, 0.0f, 1.0f);
}

void VectorPainter::FillVerticalGradient(const Rgba& bottom, const Rgba& top) {
    for (int y = 0; y < m_height; ++y) {
        // Dividing by height - 1 lets the top row reach t = 1: with 5 rows, row 2 gets 0.5. A
        // single row would divide by zero and takes the bottom colour.
        const float t = m_height > 1 ? static_cast<float>(y) / static_cast<float>(m_height - 1) : 0.0f;
        const Rgba c = Engine::LerpV(bottom, top, t);
        std::fill_n(m_pixels.begin() + static_cast<std::ptrdiff_t>(y) * m_width, m_width, c);
    }
}

// Straight-alpha "over": a transparent destination takes the source's own colour.
void VectorPainter::Blend(Rgba& dst, const Rgba& src, float coverage) const {
    const float sa = std::clamp(src.a * coverage, 0.0f, 1.0f);
    if (sa <= 0.0f)
        return;
    // The old colour keeps what the source leaves uncovered. With both alphas at 0.5, keep is 0.25
    // and outA 0.75, so the result is two thirds source and one third old. The early return above
    // keeps outA over zero for the division.
    const float keep = dst.a * (1.0f - sa);
    const float outA = sa + keep;
    const Engine::Vec3 rgb = (Engine::Vec3(src) * sa + Engine::Vec3(dst) * keep) / outA;
    dst = Rgba(rgb, outA);
}

// Visits the pixels of the box (grown by the one-pixel edge ramp) and blends `shade` with a coverage
// of 0.5 - distance at the pixel centre: full inside, none outside, a one-pixel ramp at the rim.
template <typename Distance, typename Shade>
void VectorPainter::Cover(Vec2 min, Vec2 max, Distance distance, Shade shade) {
    // Clipping to the canvas lets shapes hang over its edges; one wholly outside gives an empty
    // range and draws nothing.
    const int x0 = std::max(0, static_cast<int>(std::floor(min.x - 1.0f)));
    const int y0 = std::max(0, static_cast<int>(std::floor(min.y - 1.0f)));
    const int x1 = std::min(m_width - 1, static_cast<int>(std::ceil(max.x + 1.0f)));
    const int y1 = std::min(m_height - 1, static_cast<int>(std::ceil(max.y + 1.0f)));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const Vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            // A centre exactly on the rim gets 0.5, one a quarter pixel outside gets 0.25, and one
            // half a pixel or more outside gets none.
            const float coverage = std::clamp(0.5f - distance(p), 0.0f, 1.0f);
            if (coverage > 0.0f)
                Blend(m_pixels[static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * m_width], shade(p),
                      coverage);
        }
}

void VectorPainter::FillCircle(Vec2 center, float radius, const Rgba& color) {
    Cover(
        center - Vec2(radius), center + Vec2(radius),
        [&](Vec2 p) { return glm::length(p - center) - radius; }, [&](Vec2) { return color; });
}

void VectorPainter::Ring(Vec2 center, float radius, float thickness, const Rgba& color) {
    // The band reaches half the thickness to either side of the radius: radius 10 and thickness 4
    // cover 8 to 12, so the box must use 12.
    const float outer = radius + thickness * 0.5f;
    Cover(
        center - Vec2(outer), center + Vec2(outer),
        [&](Vec2 p) { return std::fabs(glm::length(p - center) - radius) - thickness * 0.5f; },
        [&](Vec2) { return color; });
}

void VectorPainter::SoftCircle(Vec2 center, float radius, const Rgba& color) {
    // The fade divides by the radius.
    if (radius <= 0.0f)
        return;
    Cover(
        center - Vec2(radius), center + Vec2(radius),
        [&](Vec2 p) { return glm::length(p - center) - radius; },
        [&](Vec2 p) {
            // f runs from 1 at the centre to 0 at the radius; half way out the smoothstep gives
            // 0.5. The clamp matters for rim pixels whose centres lie just past the radius, where
            // f would be negative.
            const float f = std::clamp(1.0f - glm::length(p - center) / radius, 0.0f, 1.0f);
            return Rgba(Engine::Vec3(color), color.a * f * f * (3.0f - 2.0f * f)); // smoothstep fade
        });
}

void VectorPainter::Line(Vec2 a, Vec2 b, float width, const Rgba& color) {
    const float r = width * 0.5f;
    Cover(
        glm::min(a, b) - Vec2(r), glm::max(a, b) + Vec2(r),
        [&](Vec2 p) { return SegmentDistance(p, a, b) - r; }, [&](Vec2) { return color; });
}

void VectorPainter::FillRoundedRect(Vec2 min, Vec2 max, float radius, const Rgba& color) {
    FillRoundedRect(min, max, radius, color, color);
}

void VectorPainter::FillRoundedRect(Vec2 min, Vec2 max, float radius, const Rgba& bottom, const Rgba& top) {
    // The floor keeps a rectangle without height from dividing by zero in the gradient.
    const float height = std::max(max.y - min.y, 1e-6f);
    Cover(
        min, max, [&](Vec2 p) { return RoundedRectDistance(p, min, max, radius); },
        [&](Vec2 p) { return Engine::LerpV(bottom, top, (p.y - min.y) / height); });
}

void VectorPainter::StrokeRoundedRect(Vec2 min, Vec2 max, float radius, float thickness, const Rgba& color) {
    // The stroke's centre line is the rectangle shrunk by half the thickness.
    const float h = thickness * 0.5f;
    // For a box from 0 to 20 with thickness 4, the centre line runs from 2 to 18 and the stroke
    // covers 0 to 4 at the left. A radius of 6 becomes 4 here, and the outer edge, 2 further out,
    // is back at 6.
    const Vec2 innerMin = min + Vec2(h), innerMax = max - Vec2(h);
    const float innerRadius = std::max(radius - h, 0.0f);
    Cover(
        min, max,
        [&](Vec2 p) { return std::fabs(RoundedRectDistance(p, innerMin, innerMax, innerRadius)) - h; },
        [&](Vec2) { return color; });
}

std::shared_ptr<Engine::Texture2D> VectorPainter::ToTexture(bool dither) const {
    static constexpr float kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    auto texture = std::make_shared<Engine::Texture2D>(m_width, m_height, Engine::TextureFormat::RGBA32);
    // The raw buffer is stored top row first; the canvas bottom row first.
    std::span<std::uint8_t> bytes = texture->MutableData();
    std::size_t out = 0;
    for (int y = m_height - 1; y >= 0; --y)
        for (int x = 0; x < m_width; ++x) {
            const Rgba& c = m_pixels[static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * m_width];
            // The 4 x 4 pattern repeats over the canvas and gives offsets from -0.46875 to 0.46875
            // of an 8-bit step. The three colour channels share the offset, so it shifts
            // brightness rather than hue; alpha is left undithered.
            const float d = dither ? (kBayer[y & 3][x & 3] + 0.5f) / 16.0f - 0.5f : 0.0f;
            const auto channel = [d](float v) { return Engine::ToByte(v + d / 255.0f); };
            bytes[out++] = channel(c.r);
            bytes[out++] = channel(c.g);
            bytes[out++] = channel(c.b);
            bytes[out++] = Engine::ToByte(c.a);
        }
    texture->Apply();
    return texture;
}

} // namespace Tolvane
