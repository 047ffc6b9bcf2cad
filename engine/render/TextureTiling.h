#pragma once
// Splits a texture-coordinate range across a quad side into pieces that each stay inside 0..1, so
// repeat and clamp wrap modes work with SDL_RenderGeometry (which does not wrap coordinates).

#include "engine/render/Texture2D.h"

#include <vector>

namespace Engine {

struct TileSpan {
    float t0, t1;   // fractions along the quad side, 0..1
    float uv0, uv1; // texture coordinates at t0 and t1, inside 0..1
};

// The side shows coordinates a (at t = 0) to b (at t = 1); b < a mirrors. `texels` is the texture's
// size along this axis (for clamping to edge texel centres). Ranges needing more than kMaxTileSpans
// pieces are drawn as one stretched piece.
inline constexpr int kMaxTileSpans = 64;
void SplitUvRange(float a, float b, WrapMode wrap, int texels, std::vector<TileSpan>& out);

} // namespace Engine
