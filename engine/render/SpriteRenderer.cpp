/*
 * Carries the sprite's local box through the object's matrix, either to a world box or to a screen
 * quad queued in the draw list. Both paths start from the sprite's own Bounds, which has already
 * applied pivot and scale.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/Transform.h"
#include "engine/render/DrawList.h"

#include <algorithm>

namespace Engine {

Bounds2D SpriteRenderer::Bounds() const {
    if (!m_sprite)
        return {Vec2(GetTransform().Position()), Vec2(0.0f)};
    const Bounds2D local = m_sprite->Bounds();
    const Mat4 m = GetTransform().LocalToWorldMatrix();
    Vec2 lo(1e30f), hi(-1e30f);
    const Vec2 mn = local.Min(), mx = local.Max();
    // All four corners count, since rotation can make any of them the extreme: a unit square
    // turned 45 degrees has a box about 1.41 wide.
    for (const Vec2 c : {mn, Vec2(mx.x, mn.y), mx, Vec2(mn.x, mx.y)}) {
        const Vec2 w = WorldDrawContext::Project(m, c);
        lo = glm::min(lo, w);
        hi = glm::max(hi, w);
    }
    return {(lo + hi) * 0.5f, hi - lo};
}

void SpriteRenderer::Draw(WorldDrawContext& ctx) {
    if (!m_sprite || !m_sprite->Texture() || m_color.a <= 0.0f)
        return;
    const Bounds2D local = m_sprite->Bounds();
    const Vec2 mn = local.Min(), mx = local.Max();
    const Mat4 m = ctx.ObjectToScreen(*this);
    // Image top-left, top-right, bottom-right, bottom-left: local y grows up, the image's rows down.
    const Vec2 corners[4] = {
        WorldDrawContext::Project(m, Vec2(mn.x, mx.y)), WorldDrawContext::Project(m, Vec2(mx.x, mx.y)),
        WorldDrawContext::Project(m, Vec2(mx.x, mn.y)), WorldDrawContext::Project(m, Vec2(mn.x, mn.y))};
    if (ctx.OffScreen(corners))
        return;
    // Mirroring swaps texture coordinates and leaves the corners alone, so the image flips inside
    // its box even with an off-centre pivot.
    Vec2 uvMin = m_sprite->UvTopLeft();
    Vec2 uvMax = m_sprite->UvBottomRight();
    if (m_flipX)
        std::swap(uvMin.x, uvMax.x);
    if (m_flipY)
        std::swap(uvMin.y, uvMax.y);
    ctx.list.AddQuad(m_sprite->Texture().get(), corners, uvMin, uvMax, m_color);
}

} // namespace Engine
