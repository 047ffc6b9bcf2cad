/*
 * Holds a pass's triangles until Flush sorts them by depth and passes them on one by one. Begin
 * drops leftovers and the cached light; Flush empties just the triangles, so several flushes in a
 * pass share one light lookup.
 */
#include "engine/render/MeshQueue.h"

#include "engine/core/Transform.h"
#include "engine/render/Light.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace Engine {

void MeshQueue::Begin() {
    m_triangles.clear();
    m_lit = false;
}

const MeshQueue::Lighting& MeshQueue::Light() {
    if (m_lit)
        return m_lighting;
    m_lit = true;
    const Engine::Light* light = Engine::Light::Main();
    Vec3 dir = light ? light->GetTransform().Forward() : Engine::Light::DefaultDirection();
    const float len = glm::length(dir);
    // A direction of zero length cannot be scaled to one, so +z stands in.
    m_lighting.direction = len > 0.0f ? dir / len : Vec3(0.0f, 0.0f, 1.0f);
    m_lighting.color = light ? Vec3(light->Color()) * light->Intensity() : Vec3(1.0f);
    m_lighting.ambient = Vec3(Engine::Light::Ambient());
    return m_lighting;
}

void MeshQueue::Flush(DrawList& list) {
    if (m_triangles.empty())
        return;
    m_order.clear();
    // Small keys are sorted instead of whole triangles, which carry three vertices each.
    for (std::size_t i = 0; i < m_triangles.size(); ++i)
        m_order.push_back({m_triangles[i].depth, static_cast<int>(i)});
    // Farthest first; equal depths keep their submission order.
    std::sort(m_order.begin(), m_order.end(), [](const Key& a, const Key& b) {
        return a.depth != b.depth ? a.depth > b.depth : a.index < b.index;
    });
    static constexpr int kIndices[3] = {0, 1, 2};
    for (const Key& k : m_order) {
        const Triangle& t = m_triangles[static_cast<std::size_t>(k.index)];
        list.AddTriangles(t.texture, t.v, kIndices);
    }
    m_triangles.clear();
}

} // namespace Engine
