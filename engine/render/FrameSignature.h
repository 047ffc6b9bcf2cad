#pragma once
// A 64-bit digest of everything that decides a frame's pixels: target size, clear colour, viewport,
// and each draw list's triangles, batches, clip rectangles and textures (by identity, pixel version,
// filter and wrap). Equal digests mean the picture has not changed, so the window need not be
// drawn or presented again. Cheap next to drawing: one pass over the vertex and index arrays.

#include "engine/core/Types.h"
#include "engine/render/DrawList.h"

#include <cstdint>

namespace Engine {

class FrameSignature {
public:
    void Reset() { m_hash = kSeed; }
    void Add(const DrawList& list);
    void Add(const Rgba& color);
    void Add(const PixelRect& rect);
    void Add(std::uint64_t value) { Mix(value); }
    void Add(const UIVertex& vertex) { MixBytes(&vertex, sizeof(vertex)); }
    std::uint64_t Value() const { return m_hash; }

private:
    static constexpr std::uint64_t kSeed = 0x9E3779B97F4A7C15ull;
    void Mix(std::uint64_t v);
    void MixBytes(const void* data, std::size_t size);
    std::uint64_t m_hash = kSeed;
};

} // namespace Engine
