#pragma once
// Small value types of the UI toolkit: rectangles, the nine alignment anchors, the 2D affine map
// from an element's local space to its canvas, and an allocation-free sort for short lists.

#include "engine/core/Types.h"
#include "engine/render/TextAnchor.h"

#include <utility>
#include <vector>

namespace Engine::UI {

// An axis-aligned rectangle: (x, y) is its minimum corner. Canvas rectangles are in canvas units with
// y up; GUI rectangles are in screen pixels from the top-left corner with y down.
struct Rect {
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;

    Vec2 Min() const { return {x, y}; }
    Vec2 Max() const { return {x + width, y + height}; }
    Vec2 Size() const { return {width, height}; }
    Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
    bool operator==(const Rect&) const = default;
};

// Where content sits inside its rectangle (text, list children).
using Engine::TextAnchor;

// 0 left, 0.5 centre, 1 right.
inline float AnchorX(TextAnchor a) {
    return static_cast<float>(static_cast<int>(a) % 3) * 0.5f;
}
// 0 bottom, 0.5 middle, 1 top (canvas y is up).
inline float AnchorY(TextAnchor a) {
    return 1.0f - static_cast<float>(static_cast<int>(a) / 3) * 0.5f;
}

// p' = x * col0 + y * col1 + offset: the xy part of a transform chain (z is ignored by the UI).
struct Affine2 {
    Vec2 col0{1.0f, 0.0f};
    Vec2 col1{0.0f, 1.0f};
    Vec2 offset{0.0f, 0.0f};

    Vec2 Apply(Vec2 p) const { return col0 * p.x + col1 * p.y + offset; }
    Affine2 operator*(const Affine2& inner) const {
        return {col0 * inner.col0.x + col1 * inner.col0.y, col0 * inner.col1.x + col1 * inner.col1.y,
                Apply(inner.offset)};
    }
    static Affine2 FromMatrix(const Mat4& m) {
        return {{m[0][0], m[0][1]}, {m[1][0], m[1][1]}, {m[3][0], m[3][1]}};
    }
    // False when the map squashes the plane to a line or a point (zero scale).
    bool Invertible() const { return col0.x * col1.y - col1.x * col0.y != 0.0f; }
    // The local point that maps to p; only meaningful when Invertible().
    Vec2 InverseApply(Vec2 p) const {
        const float det = col0.x * col1.y - col1.x * col0.y;
        const Vec2 d = p - offset;
        return {(d.x * col1.y - d.y * col1.x) / det, (col0.x * d.y - col0.y * d.x) / det};
    }
    bool AxisAligned() const { return col0.y == 0.0f && col1.x == 0.0f; }
};

// A stable sort that never allocates (std::stable_sort takes a buffer from the heap), for the short
// lists the UI orders every frame.
template <typename T, typename Less> void StableSortSmall(std::vector<T>& items, Less less) {
    for (std::size_t i = 1; i < items.size(); ++i) {
        T item = std::move(items[i]);
        std::size_t j = i;
        for (; j > 0 && less(item, items[j - 1]); --j)
            items[j] = std::move(items[j - 1]);
        items[j] = std::move(item);
    }
}

} // namespace Engine::UI
