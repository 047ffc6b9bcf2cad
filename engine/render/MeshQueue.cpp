#include "engine/render/MeshQueue.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace Engine {

void MeshQueue::Begin(const Camera& /*camera*/) {
    m_triangles.clear();
    const Light* light = Light::Main();
    Vec3 dir = light ? light->GetTransform().Forward() : Light::DefaultDirection();
    const float len = glm::length(dir);
    lightDirection = len > 0.0f ? dir / len : Vec3(0.0f, 0.0f, 1.0f);
    lightColor = light ? Vec3(light->Color()) * light->Intensity() : Vec3(1.0f);
    ambient = Vec3(Light::Ambient());
}

void MeshQueue::Flush(DrawList& list) {
    if (m_triangles.empty())
        return;
    m_order.clear();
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
