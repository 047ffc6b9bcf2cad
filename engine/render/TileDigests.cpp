/*
 * Compute folds one frame's draw lists into a grid of signatures, and ChangedSince compares two
 * such grids and returns the areas to draw again. Compute seeds the grid with what affects the
 * whole target, then walks passes, commands and triangles in order, while AddTriangle mixes each
 * triangle into the tiles it reaches. Compute overwrites its object's grid, so a caller needs two
 * objects, one for the previous frame and one for the new.
 */
#include "engine/render/TileDigests.h"

#include "engine/render/SoftwareRasterizer.h"
#include "engine/render/Texture2D.h"

#include <algorithm>

namespace Engine {

void TileDigests::Compute(const FrameDraw& frame, int width, int height) {
    m_width = width;
    m_height = height;
    // Rounds up so a partial tile at the edge counts: a width of 100 gives (100 + 31) / 32 = 4
    // columns, the last only 4 pixels wide.
    m_columns = (width + kTileSize - 1) / kTileSize;
    m_rows = (height + kTileSize - 1) / kTileSize;
    const PixelRect whole{0, 0, width, height};

    // What every tile shares: the clear, the fill and the passes' clips (they rarely change).
    FrameSignature shared;
    shared.Add(frame.clear);
    shared.Add(frame.fill);
    shared.Add(frame.fillColor);
    shared.Add(static_cast<std::uint64_t>(frame.passCount));
    for (int i = 0; i < frame.passCount; ++i)
        shared.Add(SoftwareRasterizer::PassClip(frame.passes[i], whole));
    m_tiles.assign(static_cast<std::size_t>(m_columns) * static_cast<std::size_t>(m_rows), shared);

    for (int pass = 0; pass < frame.passCount; ++pass) {
        const DrawList& list = *frame.passes[pass].list;
        const PixelRect passClip = SoftwareRasterizer::PassClip(frame.passes[pass], whole);
        const auto& vertices = list.Vertices();
        const auto& indices = list.Indices();
        for (const DrawList::Command& cmd : list.Commands()) {
            const PixelRect clip = SoftwareRasterizer::CommandClip(cmd, passClip);
            if (clip.Empty() || cmd.indexCount == 0)
                continue;
            FrameSignature batch;
            batch.Add(static_cast<std::uint64_t>(pass));
            // The address alone would miss new pixels applied to the same texture, so the version
            // goes in too; an untextured command adds a null address and 0.
            batch.Add(reinterpret_cast<std::uintptr_t>(cmd.texture));
            batch.Add(cmd.texture ? cmd.texture->Version() : 0u);
            batch.Add(clip);
            // The bound drops an incomplete last triple: 7 indices give two triangles.
            for (int i = cmd.firstIndex; i + 2 < cmd.firstIndex + cmd.indexCount; i += 3)
                AddTriangle(batch.Value(), vertices[static_cast<std::size_t>(indices[i])],
                            vertices[static_cast<std::size_t>(indices[i + 1])],
                            vertices[static_cast<std::size_t>(indices[i + 2])], clip);
        }
    }
}

// A triangle that moves changes both the tiles it leaves, which lose its digest, and the tiles it
// enters.
void TileDigests::AddTriangle(std::uint64_t batch, const UIVertex& a, const UIVertex& b, const UIVertex& c,
                              PixelRect clip) {
    FrameSignature triangle;
    triangle.Add(batch);
    triangle.Add(a);
    triangle.Add(b);
    triangle.Add(c);
    const PixelRect r = SoftwareRasterizer::Reach(a, b, c, clip);
    if (r.Empty())
        return;
    const std::uint64_t digest = triangle.Value();
    // x1 and y1 are exclusive, hence the - 1: a reach from x = 30 to 64 touches tiles 0 and 1, not
    // 2. The tiles are indexed unchecked, so the reach must lie inside the target.
    const int tx0 = r.x0 / kTileSize, tx1 = (r.x1 - 1) / kTileSize;
    const int ty0 = r.y0 / kTileSize, ty1 = (r.y1 - 1) / kTileSize;
    for (int ty = ty0; ty <= ty1; ++ty) {
        FrameSignature* row = m_tiles.data() + static_cast<std::ptrdiff_t>(ty) * m_columns;
        for (int tx = tx0; tx <= tx1; ++tx)
            row[tx].Add(digest);
    }
}

void TileDigests::ChangedSince(const TileDigests& previous, std::vector<PixelRect>& out) const {
    out.clear();
    const bool comparable = previous.m_width == m_width && previous.m_height == m_height;
    for (int ty = 0; ty < m_rows; ++ty) {
        const std::size_t rowStart = out.size();
        const int y0 = ty * kTileSize, y1 = std::min(y0 + kTileSize, m_height);
        for (int tx = 0; tx < m_columns;) {
            const auto changed = [&](int x) {
                const std::size_t i = static_cast<std::size_t>(ty) * static_cast<std::size_t>(m_columns) +
                                      static_cast<std::size_t>(x);
                // The size test must come first, as the previous grid may hold fewer tiles than
                // this one.
                return !comparable || m_tiles[i].Value() != previous.m_tiles[i].Value();
            };
            if (!changed(tx)) {
                ++tx;
                continue;
            }
            int end = tx + 1;
            while (end < m_columns && changed(end))
                ++end;
            const PixelRect run{tx * kTileSize, y0, std::min(end * kTileSize, m_width), y1};
            // A run under one of the same width above grows that region downwards.
            bool merged = false;
            // Only rectangles from earlier rows can grow. With tiles 1 and 2 changed in rows 0 and
            // 1, {32, 0, 96, 32} becomes {32, 0, 96, 64} and no second rectangle is added.
            for (std::size_t i = 0; i < rowStart && !merged; ++i)
                if (out[i].x0 == run.x0 && out[i].x1 == run.x1 && out[i].y1 == y0) {
                    out[i].y1 = y1;
                    merged = true;
                }
            if (!merged)
                out.push_back(run);
            tx = end;
        }
    }
}

} // namespace Engine
