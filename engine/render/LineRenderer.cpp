/*
 * Projects the points to the screen first and widens the line there, so its width is constant in
 * pixels along its length. Draw gives each remaining point two vertices, one on either side, and
 * joins neighbouring pairs with two triangles. The scratch vectors are members so that their
 * capacity is reused between frames.
 */
#include "engine/render/LineRenderer.h"

#include <cmath>

namespace Engine {

namespace {

Vec2 Perp(Vec2 d) {
    return {-d.y, d.x};
}

Vec2 Normalised(Vec2 d) {
    const float len = std::sqrt(d.x * d.x + d.y * d.y);
    return len > 0.0f ? d / len : Vec2(0.0f);
}

} // namespace

Vec3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= PositionCount())
        return Vec3(0.0f);
    return m_points[static_cast<std::size_t>(index)];
}

void LineRenderer::SetPosition(int index, const Vec3& p) {
    if (index >= 0 && index < PositionCount())
        m_points[static_cast<std::size_t>(index)] = p;
}

void LineRenderer::Draw(WorldDrawContext& ctx) {
    if (m_points.size() < 2 || m_width <= 0.0f || m_color.a <= 0.0f)
        return;
    const Mat4 m = m_worldSpace ? ctx.worldToScreen : ctx.ObjectToScreen(*this);
    // Projected points, without repeats (a zero-length piece has no direction).
    m_screen.clear();
    for (const Vec3& p : m_points) {
        const Vec2 s = WorldDrawContext::Project(m, p);
        // Compares with the last point kept, not the last one read, so a run of tiny steps still
        // adds a point once it has moved far enough.
        if (m_screen.empty() || glm::distance(m_screen.back(), s) > 1e-4f)
            m_screen.push_back(s);
    }
    if (m_screen.size() < 2)
        return;

    const float half = 0.5f * m_width * ctx.pixelsPerUnit;
    m_vertices.clear();
    m_indices.clear();
    const std::size_t n = m_screen.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 in = i > 0 ? Normalised(m_screen[i] - m_screen[i - 1]) : Vec2(0.0f);
        const Vec2 out = i + 1 < n ? Normalised(m_screen[i + 1] - m_screen[i]) : Vec2(0.0f);
        const Vec2 segNormal = Perp(i + 1 < n ? out : in);
        // At either end in or out is zero, so the miter equals the segment normal and the offset
        // is exactly half the width.
        Vec2 miter = Normalised(Perp(in + out));
        if (miter == Vec2(0.0f)) // a full turn back: square it off
            miter = segNormal;
        // Keep the strip's width along each piece; limit spikes at sharp corners.
        const float cosHalf = std::abs(glm::dot(miter, segNormal));
        // A 90 degree corner has cosHalf 0.707, giving 1.41 times half; the 0.25 floor caps the
        // offset at 4 times half, reached at turns of about 151 degrees.
        const float length = half / std::max(cosHalf, 0.25f);
        const Vec2 offset = miter * length;
        m_vertices.push_back({m_screen[i] + offset, m_color, {0.0f, 0.0f}});
        m_vertices.push_back({m_screen[i] - offset, m_color, {0.0f, 1.0f}});
        if (i > 0) {
            const int a = static_cast<int>(2 * (i - 1));
            // For the first piece a is 0, giving triangles (0, 1, 2) and (1, 3, 2), which share
            // the edge 1-2.
            m_indices.insert(m_indices.end(), {a, a + 1, a + 2, a + 1, a + 3, a + 2});
        }
    }
    ctx.list.AddTriangles(nullptr, m_vertices, m_indices);
}

} // namespace Engine
