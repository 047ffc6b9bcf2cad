/*
 * Cuts the range a..b where wrapping changes its meaning, orders the cuts along the side and emits
 * one span per non-empty gap. No cut lies inside a gap, so its midpoint alone tells which whole
 * number to subtract (repeat) or which edge to hold (clamp). The old contents of `out` are
 * dropped.
 */
#include "engine/render/TextureTiling.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void SplitUvRange(float a, float b, WrapMode wrap, int texels, std::vector<TileSpan>& out) {
    out.clear();
    const float lo = std::min(a, b);
    const float hi = std::max(a, b);
    const float edge = 0.5f / static_cast<float>(texels > 0 ? texels : 1);
    const auto at = [&](float t) { return a + (b - a) * t; };
    const auto tOf = [&](float u) { return b == a ? 0.0f : (u - a) / (b - a); };

    // Break points where the coordinate crosses an integer (repeat) or leaves 0..1 (clamp).
    float breaks[kMaxTileSpans + 1];
    int n = 0;
    if (wrap == WrapMode::Repeat) {
        const float first = std::floor(lo) + 1.0f;
        if (hi - first >= static_cast<float>(kMaxTileSpans - 1)) {
            out.push_back({0.0f, 1.0f, 0.0f, 1.0f});
            return;
        }
        // Repeat from 0.5 to 2.25 cuts at 1 and 2, giving the pieces 0.5..1, 0..1 and 0..0.25.
        for (float k = first; k < hi && n < kMaxTileSpans; k += 1.0f)
            breaks[n++] = tOf(k);
    } else {
        for (float k : {0.0f, 1.0f})
            if (k > lo && k < hi)
                breaks[n++] = tOf(k);
    }
    // A mirrored range (b < a) finds its cuts with t falling, while the walk below needs it
    // rising.
    std::sort(breaks, breaks + n);

    float t0 = 0.0f;
    for (int i = 0; i <= n; ++i) {
        const float t1 = i < n ? breaks[i] : 1.0f;
        if (t1 > t0) {
            const float mid = at((t0 + t1) * 0.5f);
            float u0 = at(t0), u1 = at(t1);
            if (wrap == WrapMode::Repeat) {
                const float k = std::floor(mid);
                u0 -= k;
                u1 -= k;
            } else if (mid < 0.0f) {
                u0 = u1 = edge;
            } else if (mid > 1.0f) {
                u0 = u1 = 1.0f - edge;
            }
            out.push_back({t0, t1, std::clamp(u0, 0.0f, 1.0f), std::clamp(u1, 0.0f, 1.0f)});
        }
        t0 = t1;
    }
}

} // namespace Engine
