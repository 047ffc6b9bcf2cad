#pragma once
// A list of textured triangles in screen pixels (origin top-left, y down), drawn in submission
// order. The UI fills the renderer's overlay list every frame; the renderer builds the world pass
// into one too. Consecutive triangles with the same texture and clip rectangle form one batch, and
// the buffers are kept between frames so a steady frame allocates nothing.

#include "engine/core/Types.h"

#include <span>
#include <vector>

namespace Engine {

class Texture2D;

struct UIVertex {
    Vec2 position; // screen pixels, origin top-left, y down
    Rgba color;    // multiplies the texture colour
    Vec2 uv;       // 0..1 across the texture image, (0, 0) its top-left corner
};

struct ClipRect {
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f; // screen pixels, top-left origin
};

// Integer pixel rectangle [x0, x1) x [y0, y1), top-left origin.
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    // The pixels a clip rectangle touches.
    static PixelRect Covering(const ClipRect& r);
    PixelRect Intersect(const PixelRect& o) const;
};

class DrawList {
public:
    // One batch: indices [firstIndex, firstIndex + indexCount) drawn with one texture.
    struct Command {
        const Texture2D* texture = nullptr;
        int firstIndex = 0;
        int indexCount = 0;
        bool clipped = false;
        ClipRect clip;
    };

    void Clear();
    // Appends triangles drawn with `texture` (nullptr = plain white); indices refer to `vertices`.
    // Indices outside `vertices` drop the whole call.
    void AddTriangles(const Texture2D* texture, std::span<const UIVertex> vertices,
                      std::span<const int> indices);
    void AddQuad(const Texture2D* texture, Vec2 topLeft, Vec2 size, Vec2 uvMin, Vec2 uvMax,
                 const Rgba& color);
    // A quad with four free corners, in order top-left, top-right, bottom-right, bottom-left of the
    // image (uv (0,0), (1,0), (1,1), (0,1) scaled into uvMin..uvMax).
    void AddQuad(const Texture2D* texture, const Vec2 (&corners)[4], Vec2 uvMin, Vec2 uvMax,
                 const Rgba& color);

    // Scissor for scrolling lists; nested rectangles intersect. Pops beyond the first push are ignored.
    void PushClipRect(Vec2 topLeft, Vec2 size);
    void PopClipRect();

    const std::vector<UIVertex>& Vertices() const { return m_vertices; }
    const std::vector<int>& Indices() const { return m_indices; }
    const std::vector<Command>& Commands() const { return m_commands; }
    bool Empty() const { return m_indices.empty(); }

private:
    Command& CurrentCommand(const Texture2D* texture);

    std::vector<UIVertex> m_vertices;
    std::vector<int> m_indices;
    std::vector<Command> m_commands;
    std::vector<ClipRect> m_clipStack;
};

// One frame's drawing, in order: the whole target cleared to `clear` (made opaque), `fill` filled
// with `fillColor` unless empty, then each pass's list, clipped to `clip` when `clipped`.
struct FrameDraw {
    struct Pass {
        const DrawList* list = nullptr;
        bool clipped = false;
        PixelRect clip;
    };
    Rgba clear;
    PixelRect fill;
    Rgba fillColor;
    Pass passes[2];
    int passCount = 0;
};

} // namespace Engine
