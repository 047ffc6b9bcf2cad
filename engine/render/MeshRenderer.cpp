/*
 * Draws a mesh through DrawMesh or, without one, a flat rectangle of m_size tinted by the
 * material. A textured rectangle is cut into spans by SplitUvRange, and each pair of spans becomes
 * one quad.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/render/DrawList.h"
#include "engine/render/Texture2D.h"

namespace Engine {

// The first call replaces a shared material with a copy, so changes made through the result stay
// with this renderer; later calls return that same copy.
Material& MeshRenderer::GetMaterial() {
    if (!m_ownMaterial) {
        m_material = m_material ? std::make_shared<Material>(*m_material) : std::make_shared<Material>();
        m_ownMaterial = true;
    }
    return *m_material;
}

void MeshRenderer::Draw(WorldDrawContext& ctx) {
    if (m_mesh) {
        DrawMesh(ctx);
        return;
    }
    if (!m_material || m_material->Color().a <= 0.0f)
        return;
    const Mat4 m = ctx.ObjectToScreen(*this);
    const Vec2 half = m_size * 0.5f;
    const Vec2 outline[4] = {WorldDrawContext::Project(m, Vec2(-half.x, half.y)),
                             WorldDrawContext::Project(m, Vec2(half.x, half.y)),
                             WorldDrawContext::Project(m, Vec2(half.x, -half.y)),
                             WorldDrawContext::Project(m, Vec2(-half.x, -half.y))};
    // Tested before the texture work, so a hidden rectangle costs four projections.
    if (ctx.OffScreen(outline))
        return;

    const Texture2D* texture = m_material->MainTexture().get();
    const Rgba color = m_material->Color();
    if (!texture) {
        ctx.list.AddQuad(nullptr, outline, {0.0f, 0.0f}, {1.0f, 1.0f}, color);
        return;
    }
    const Vec2 offset = m_material->MainTextureOffset();
    const Vec2 scale = m_material->MainTextureScale();
    SplitUvRange(offset.x, offset.x + scale.x, texture->Wrap(), texture->Width(), m_spansX);
    SplitUvRange(offset.y, offset.y + scale.y, texture->Wrap(), texture->Height(), m_spansY);

    // The texture's rows run downward, so a coordinate v counted from the bottom is 1 - v in the image.
    static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
    // Corners go top left, top right, bottom right, bottom left, which the indices split along one
    // diagonal.
    for (const TileSpan& sy : m_spansY)
        for (const TileSpan& sx : m_spansX) {
            // t0 and t1 are fractions of the rectangle: with a width of 4, a span from 0.25 to
            // 0.75 runs from x = -1 to 1.
            const float x0 = -half.x + sx.t0 * m_size.x, x1 = -half.x + sx.t1 * m_size.x;
            const float y0 = -half.y + sy.t0 * m_size.y, y1 = -half.y + sy.t1 * m_size.y;
            const UIVertex v[4] = {
                {WorldDrawContext::Project(m, Vec2(x0, y1)), color, {sx.uv0, 1.0f - sy.uv1}},
                {WorldDrawContext::Project(m, Vec2(x1, y1)), color, {sx.uv1, 1.0f - sy.uv1}},
                {WorldDrawContext::Project(m, Vec2(x1, y0)), color, {sx.uv1, 1.0f - sy.uv0}},
                {WorldDrawContext::Project(m, Vec2(x0, y0)), color, {sx.uv0, 1.0f - sy.uv0}},
            };
            ctx.list.AddTriangles(texture, v, kIndices);
        }
}

} // namespace Engine
