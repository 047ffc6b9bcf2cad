#pragma once
// A triangle mesh for the 3D view: positions, normals, per-vertex colours, optional texture
// coordinates (v counted upwards) and texture, and triangles as index triples. A face is seen from
// the side its normal cross(b - a, c - a) points to (clockwise seen from the front, in the
// engine's left-handed world: x right, y up, z away from the default camera).
// Setters keep the mesh consistent: triangles that refer to missing vertices are refused with a
// logged error, and a mesh is drawable only while every index is in range.

#include "engine/core/Types.h"

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Engine {

class Texture2D;

class Mesh {
public:
    Mesh() = default;
    explicit Mesh(std::string name) : m_name(std::move(name)) {}

    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }

    const std::vector<Vec3>& Positions() const { return m_positions; }
    const std::vector<Vec3>& Normals() const { return m_normals; }
    const std::vector<Rgba>& Colors() const { return m_colors; }
    const std::vector<Vec2>& UVs() const { return m_uvs; }
    const std::vector<int>& Triangles() const { return m_triangles; }
    const std::shared_ptr<Texture2D>& Texture() const { return m_texture; }
    int VertexCount() const { return static_cast<int>(m_positions.size()); }
    int TriangleCount() const { return static_cast<int>(m_triangles.size() / 3); }

    // Per-vertex arrays: normals, colours and UVs are used only when they have one entry per vertex
    // (missing colours read white, missing normals are the faces' own).
    void SetPositions(std::vector<Vec3> positions);
    void SetNormals(std::vector<Vec3> normals) { m_normals = std::move(normals); }
    void SetColors(std::vector<Rgba> colors) { m_colors = std::move(colors); }
    void SetUVs(std::vector<Vec2> uvs) { m_uvs = std::move(uvs); }
    void SetTexture(std::shared_ptr<Texture2D> texture) { m_texture = std::move(texture); }
    // False (and nothing changed, an error logged) when the count is not a multiple of three or an
    // index is outside the vertices.
    bool SetTriangles(std::vector<int> triangles);

    // Appends one vertex and returns its index; appends one triangle (indices must exist).
    int AddVertex(const Vec3& position, const Vec3& normal, const Rgba& color, const Vec2& uv = Vec2(0.0f));
    bool AddTriangle(int a, int b, int c);

    // Smooth normals from the faces that share each vertex (area-weighted).
    void RecalculateNormals();
    // Every index is in range (always true unless the positions shrank after the triangles were set).
    bool Drawable() const { return m_drawable; }
    // Smallest and largest corner of the positions ((0,0,0) twice when empty).
    void Bounds(Vec3& min, Vec3& max) const;

private:
    bool IndicesValid(std::span<const int> triangles) const;

    std::string m_name;
    std::vector<Vec3> m_positions;
    std::vector<Vec3> m_normals;
    std::vector<Rgba> m_colors;
    std::vector<Vec2> m_uvs;
    std::vector<int> m_triangles;
    std::shared_ptr<Texture2D> m_texture;
    bool m_drawable = true;
};

using MeshPtr = std::shared_ptr<Mesh>;

} // namespace Engine
