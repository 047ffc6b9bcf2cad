/*
 * Folds each added item into one running 64-bit state, with every Add overload ending in Mix. The
 * result depends on the order of the calls, so frames are comparable only when both start from
 * Reset and add the same kinds of items in the same sequence.
 */
#include "engine/render/FrameSignature.h"

#include "engine/render/Texture2D.h"

#include <bit>
#include <cstring>

namespace Engine {

void FrameSignature::Mix(std::uint64_t v) {
    // One multiply-rotate round per word: fast, and any changed bit spreads over the whole digest.
    m_hash ^= v * 0xBF58476D1CE4E5B9ull;
    m_hash = std::rotl(m_hash, 29) * 0x94D049BB133111EBull;
}

void FrameSignature::MixBytes(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t w;
        std::memcpy(&w, bytes + i, 8);
        Mix(w);
    }
    std::uint64_t tail = 0;
    if (size > i) // an empty list has no data pointer at all
        std::memcpy(&tail, bytes + i, size - i);
    // The size's low byte goes on top, so inputs differing only in trailing zeros still differ: 12
    // bytes mix one full word, then the last 4 bytes with 12 in the top byte.
    Mix(tail ^ (static_cast<std::uint64_t>(size) << 56));
}

void FrameSignature::Add(const Rgba& color) {
    MixBytes(&color, sizeof(color));
}

void FrameSignature::Add(const PixelRect& r) {
    // Going through uint32 stops a negative x0 or y0 from sign-extending over its neighbour: (-1,
    // 5) packs as 0xFFFFFFFF00000005.
    Mix((static_cast<std::uint64_t>(static_cast<std::uint32_t>(r.x0)) << 32) |
        static_cast<std::uint32_t>(r.y0));
    Mix((static_cast<std::uint64_t>(static_cast<std::uint32_t>(r.x1)) << 32) |
        static_cast<std::uint32_t>(r.y1));
}

void FrameSignature::Add(const DrawList& list) {
    // This also rules out padding, whose undefined bytes could change the digest of identical
    // vertices.
    static_assert(sizeof(UIVertex) == 8 * sizeof(float), "vertices are hashed as plain floats");
    MixBytes(list.Vertices().data(), list.Vertices().size() * sizeof(UIVertex));
    MixBytes(list.Indices().data(), list.Indices().size() * sizeof(int));
    for (const DrawList::Command& c : list.Commands()) {
        Mix(reinterpret_cast<std::uintptr_t>(c.texture));
        if (c.texture)
            Mix(c.texture->Version() ^ (static_cast<std::uint64_t>(c.texture->Filter()) << 60) ^
                (static_cast<std::uint64_t>(c.texture->Wrap()) << 62));
        Mix((static_cast<std::uint64_t>(static_cast<std::uint32_t>(c.firstIndex)) << 32) |
            static_cast<std::uint32_t>(c.indexCount));
        // The flag is mixed even when false, and an unused clip rectangle is left out because it
        // cannot affect the picture.
        Mix(c.clipped ? 1u : 0u);
        if (c.clipped) {
            const float clip[4] = {c.clip.x, c.clip.y, c.clip.width, c.clip.height};
            MixBytes(clip, sizeof(clip));
        }
    }
}

} // namespace Engine
