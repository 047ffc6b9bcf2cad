#pragma once
// Digests of a frame's drawing per tile of the target (32 x 32 pixels): each tile's digest mixes,
// in drawing order, everything that can touch its pixels (the clear and fill, and every triangle
// whose bounds reach it, with its texture's identity and pixel version and its clip). A pixel
// depends only on those, so tiles whose digest equals the last frame's hold the right pixels
// already, and a frame need only redraw the changed ones.

#include "engine/render/DrawList.h"
#include "engine/render/FrameSignature.h"

#include <vector>

namespace Engine {

class TileDigests {
public:
    static constexpr int kTileSize = 32;

    // Digests `frame` as drawn on a target of the given size.
    void Compute(const FrameDraw& frame, int width, int height);
    // Rectangles (disjoint, top to bottom) covering every tile whose digest differs from
    // `previous`'s, or all tiles when `previous` has another size. Reuses `out`'s storage.
    void ChangedSince(const TileDigests& previous, std::vector<PixelRect>& out) const;

    int Columns() const { return m_columns; }
    int Rows() const { return m_rows; }

private:
    void AddTriangle(std::uint64_t digest, const UIVertex& a, const UIVertex& b, const UIVertex& c,
                     PixelRect clip);

    int m_width = 0, m_height = 0;
    int m_columns = 0, m_rows = 0;
    std::vector<FrameSignature> m_tiles; // row by row
};

} // namespace Engine
