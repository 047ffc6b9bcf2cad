#pragma once
// VectorPainter: draws anti-aliased shapes (circles, rings, round-capped lines, rounded rectangles,
// vertical gradients) into a float canvas by signed distance and blends them by coverage, then turns
// the canvas into a texture. The game's sprites are all painted with it at start-up.
//
// Coordinates are in pixels with (0, 0) at the canvas's lower-left corner, as in Texture2D; pixel
// (x, y) covers the square from (x, y) to (x + 1, y + 1). Colours are straight (not premultiplied)
// alpha, like the renderer's.

#include "engine/core/Types.h"

#include <memory>
#include <vector>

namespace Engine {
class Texture2D;
}

namespace Tolvane {

class VectorPainter {
public:
    // `clear` is the colour of untouched pixels. Give it the rgb of the shapes with alpha 0, so that
    // bilinear filtering at a shape's rim blends towards its own colour instead of a dark fringe.
    VectorPainter(int width, int height, Engine::Rgba clear = {1.0f, 1.0f, 1.0f, 0.0f});

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    Engine::Rgba Pixel(int x, int y) const;                 // transparent black outside the canvas
    void SetPixel(int x, int y, const Engine::Rgba& color); // ignored outside the canvas

    void Clear(const Engine::Rgba& color);
    // Scales every pixel's alpha: paint overlapping shapes opaque, then fade them as one, so their
    // overlaps do not show.
    void MultiplyAlpha(float factor);
    // Replaces every pixel: `bottom` at the bottom row's centre up to `top` at the top row's centre.
    void FillVerticalGradient(const Engine::Rgba& bottom, const Engine::Rgba& top);

    void FillCircle(Engine::Vec2 center, float radius, const Engine::Rgba& color);
    // A ring whose centre line has `radius`.
    void Ring(Engine::Vec2 center, float radius, float thickness, const Engine::Rgba& color);
    // A glow: full colour at the centre, fading smoothly to nothing at `radius`.
    void SoftCircle(Engine::Vec2 center, float radius, const Engine::Rgba& color);
    // A segment `width` thick with round caps (a capsule); a zero-length one is a dot.
    void Line(Engine::Vec2 a, Engine::Vec2 b, float width, const Engine::Rgba& color);
    void FillRoundedRect(Engine::Vec2 min, Engine::Vec2 max, float radius, const Engine::Rgba& color);
    // Filled with a vertical gradient from the rectangle's bottom edge to its top edge.
    void FillRoundedRect(Engine::Vec2 min, Engine::Vec2 max, float radius, const Engine::Rgba& bottom,
                         const Engine::Rgba& top);
    // An outline lying just inside the rectangle.
    void StrokeRoundedRect(Engine::Vec2 min, Engine::Vec2 max, float radius, float thickness,
                           const Engine::Rgba& color);

    // A new RGBA32 texture holding the canvas, applied and ready to draw. `dither` adds an ordered
    // dither below one 8-bit step, which hides the banding of wide, gentle gradients.
    std::shared_ptr<Engine::Texture2D> ToTexture(bool dither = false) const;

private:
    template <typename Distance, typename Shade>
    void Cover(Engine::Vec2 min, Engine::Vec2 max, Distance distance, Shade shade);
    void Blend(Engine::Rgba& dst, const Engine::Rgba& src, float coverage) const;

    int m_width;
    int m_height;
    std::vector<Engine::Rgba> m_pixels; // bottom row first, index x + y * width
};

} // namespace Tolvane
