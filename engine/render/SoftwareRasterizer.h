#pragma once
// Draws DrawLists on the CPU into a 32-bit pixel buffer (bytes R, G, B, A; SDL_PIXELFORMAT_RGBA32):
// the headless target's renderer. Same rules as the GPU path: texture colour times vertex colour,
// straight alpha blending, triangles in submission order; pixel centres are sampled with a top-left
// fill rule, so two triangles sharing an edge never blend a pixel twice. Textures are sampled at the
// nearest texel (like SDL's own software renderer) from Texture2D::ShownData, so pixel writes show
// after Apply() exactly as on a window. Much faster than SDL's software renderer for blended,
// scaled sprites.

#include "engine/core/Types.h"
#include "engine/render/DrawList.h"

#include <cstdint>

namespace Engine {

class Texture2D;

struct PixelBuffer {
    std::uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int pitch = 0; // in pixels
};

class SoftwareRasterizer {
public:
    static void Fill(PixelBuffer& target, PixelRect rect, const Rgba& color);
    // Draws every command of the list, each clipped to its clip rectangle and to `clip`.
    // Returns the number of batches drawn.
    static int Draw(PixelBuffer& target, const DrawList& list, PixelRect clip);
    // The same, writing only the pixels inside `paint`: each one comes out exactly as drawing the
    // whole list would make it, so a frame can be drawn in pieces (bands, changed regions).
    static int Draw(PixelBuffer& target, const DrawList& list, PixelRect clip, PixelRect paint);
    // Writes the pixels of `frame` inside `paint` (and only those), exactly as drawing all of it.
    static void DrawFrame(PixelBuffer& target, const FrameDraw& frame, PixelRect paint);
    // A pass's clip rectangle within `whole` (the target), and a batch's within its pass's.
    static PixelRect PassClip(const FrameDraw::Pass& pass, PixelRect whole);
    static PixelRect CommandClip(const DrawList::Command& cmd, PixelRect clip);
    // The number of batches Draw would draw.
    static int Batches(const DrawList& list, PixelRect clip);
    static void DrawTriangle(PixelBuffer& target, const Texture2D* texture, const UIVertex& a,
                             const UIVertex& b, const UIVertex& c, PixelRect clip);
    static void DrawTriangle(PixelBuffer& target, const Texture2D* texture, const UIVertex& a,
                             const UIVertex& b, const UIVertex& c, PixelRect clip, PixelRect paint);
    // Every pixel of `clip` a triangle may write lies in this rectangle (its bounds and a pixel of
    // margin; the whole clip for far-away or broken vertices).
    static PixelRect Reach(const UIVertex& a, const UIVertex& b, const UIVertex& c, PixelRect clip);
};

} // namespace Engine
