/*
 * Checks triangle indices against the current vertex count whenever either side is replaced, and
 * records the outcome in m_drawable. Positions therefore have to be set before the triangles that
 * use them. The optional arrays are not checked here; only AddVertex brings them to the length of
 * the positions.
 */
#include "engine/render/Mesh.h"

#include "engine/core/Log.h"

#include <glm/geometric.hpp>

namespace Engine {

bool Mesh::IndicesValid(std::span<const int> triangles) const {
    if (triangles.size() % 3 != 0)
        return false;
    const int n = VertexCount();
    for (int i : triangles)
        if (i < 0 || i >= n)
            return false;
    return true;
}

void Mesh::SetPositions(std::vector<Vec3> positions) {
    m_positions = std::move(positions);
    // The triangles are kept even if they no longer fit: going from 4 vertices to 3 with index 3
    // in use makes the mesh undrawable, and restoring the fourth makes it drawable again.
    m_drawable = IndicesValid(m_triangles);
}

bool Mesh::SetTriangles(std::vector<int> triangles) {
    if (!IndicesValid(triangles)) {
        Log::Error("Mesh '" + m_name + "': triangles refused (" + std::to_string(triangles.size()) +
                   " indices for " + std::to_string(VertexCount()) +
                   " vertices; each index must name a vertex, three per triangle)");
        return false;
    }
    m_triangles = std::move(triangles);
    m_drawable = true;
    return true;
}

int Mesh::AddVertex(const Vec3& position, const Vec3& normal, const Rgba& color, const Vec2& uv) {
    // Keeps the optional arrays parallel to the positions.
    m_normals.resize(m_positions.size(), Vec3(0.0f));
    m_colors.resize(m_positions.size(), Colors::White);
    m_uvs.resize(m_positions.size(), Vec2(0.0f));
    m_positions.push_back(position);
    m_normals.push_back(normal);
    m_colors.push_back(color);
    m_uvs.push_back(uv);
    return VertexCount() - 1;
}

bool Mesh::AddTriangle(int a, int b, int c) {
    const int tri[3] = {a, b, c};
    if (!IndicesValid(tri)) {
        Log::Error("Mesh '" + m_name + "': triangle refused (an index is outside the " +
                   std::to_string(VertexCount()) + " vertices)");
        return false;
    }
    m_triangles.insert(m_triangles.end(), tri, tri + 3);
    return true;
}

void Mesh::RecalculateNormals() {
    std::vector<Vec3> normals(m_positions.size(), Vec3(0.0f));
    // Out-of-range indices would read past the positions, so an undrawable mesh skips its faces
    // and every normal gets the fallback below.
    if (m_drawable)
        for (std::size_t t = 0; t + 2 < m_triangles.size(); t += 3) {
            const int a = m_triangles[t], b = m_triangles[t + 1], c = m_triangles[t + 2];
            // Not normalised: the length is twice the area, which weights the sum.
            const Vec3 n = glm::cross(
                m_positions[static_cast<std::size_t>(b)] - m_positions[static_cast<std::size_t>(a)],
                m_positions[static_cast<std::size_t>(c)] - m_positions[static_cast<std::size_t>(a)]);
            // A right triangle with legs 2 and 3 adds a vector of length 6 to each of its corners.
            for (int i : {a, b, c})
                normals[static_cast<std::size_t>(i)] += n;
        }
    for (Vec3& n : normals) {
        const float len = glm::length(n);
        // Vertices with no face, or whose faces cancel out, have no direction to normalise and
        // point towards the default camera.
        n = len > 0.0f ? n / len : Vec3(0.0f, 0.0f, -1.0f);
    }
    m_normals = std::move(normals);
}

void Mesh::Bounds(Vec3& min, Vec3& max) const {
    if (m_positions.empty()) {
        min = max = Vec3(0.0f);
        return;
    }
    // Starting from a real vertex rather than zero keeps the origin out of the box of a mesh that
    // lies away from it.
    min = max = m_positions.front();
    for (const Vec3& p : m_positions) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
}

} // namespace Engine
