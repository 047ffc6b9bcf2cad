// MeshRenderer's 3D path: transform, light, cull, clip and project a mesh into the mesh queue.

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshQueue.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

namespace Engine {

namespace {

// A corner on its way to the screen: camera-space position, colour, texture coordinate (image space).
struct ClipVertex {
    Vec3 p;
    Rgba color;
    Vec2 uv;
};

// Blends position, colour (alpha included) and texture coordinate linearly: t = 0 gives a, t = 1
// gives b. It must run on camera-space corners, before projection, where these values still vary
// linearly along an edge.
ClipVertex Mix(const ClipVertex& a, const ClipVertex& b, float t) {
    return {a.p + (b.p - a.p) * t, a.color + (b.color - a.color) * t, a.uv + (b.uv - a.uv) * t};
}

} // namespace

void MeshRenderer::DrawMesh(WorldDrawContext& ctx) {
    const Mesh& mesh = *m_mesh;
    if (!ctx.camera || !ctx.meshes || !mesh.Drawable() || mesh.TriangleCount() == 0)
        return;
    const Rgba tint = m_material ? m_material->Color() : Colors::White;
    if (tint.a <= 0.0f)
        return;
    const Camera& cam = *ctx.camera;
    MeshQueue& queue = *ctx.meshes;
    const Mat4 model = GetTransform().LocalToWorldMatrix();
    const Mat4 modelView = cam.WorldToCameraMatrix() * model;
    // Normals take the inverse transpose so that they stay perpendicular under uneven scale.
    // Scaling x by 2 turns the normal (1, 1, 0) into (0.5, 1, 0), still at right angles to the
    // surface direction (1, -1, 0), which becomes (2, -1, 0). The length changes, so light()
    // normalises.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
    // A mirroring scale turns the winding around.
    const bool mirrored = glm::determinant(glm::mat3(model)) < 0.0f;

    const auto& positions = mesh.Positions();
    const auto& normals = mesh.Normals();
    const auto& colors = mesh.Colors();
    const auto& uvs = mesh.UVs();
    const std::size_t n = positions.size();
    // An attribute counts when it has exactly one entry per vertex; otherwise it is ignored as a
    // whole, so the loops below can index it by vertex without further checks.
    const bool hasNormals = normals.size() == n, hasColors = colors.size() == n, hasUVs = uvs.size() == n;
    const Texture2D* texture =
        m_material && m_material->MainTexture() ? m_material->MainTexture().get() : mesh.Texture().get();
    if (!hasUVs)
        texture = nullptr;

    const MeshQueue::Lighting& lighting = queue.Light();
    const Vec3 toLight = -lighting.direction;
    // Ambient plus diffuse is capped at 1 per channel, and alpha is tinted but not lit. Ambient
    // 0.2 with a white light at a cosine of 0.5 gives 0.7. A zero-length normal gets ambient alone
    // instead of a division by zero.
    auto light = [&](const Vec3& normal, const Rgba& base) {
        const float len = glm::length(normal);
        const float diffuse = len > 0.0f ? std::max(0.0f, glm::dot(normal / len, toLight)) : 0.0f;
        const Vec3 l = glm::min(lighting.ambient + lighting.color * diffuse, Vec3(1.0f));
        const Rgba c = base * tint;
        return Rgba(Vec3(c) * l, c.a);
    };

    m_viewPositions.resize(n);
    m_litColors.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        m_viewPositions[i] = Vec3(modelView * Vec4(positions[i], 1.0f));
        // Without normals the entry keeps whatever it held before; the triangle loop then lights
        // each face itself and does not read it.
        if (hasNormals)
            m_litColors[i] = light(normalMatrix * normals[i], hasColors ? colors[i] : Colors::White);
    }

    const float nearZ = cam.NearClipPlane();
    const float farZ = cam.FarClipPlane();
    const bool ortho = cam.Orthographic();
    const float pw = static_cast<float>(cam.PixelWidth()), ph = static_cast<float>(cam.PixelHeight());
    const float px = cam.PixelX(), top = ctx.screenSize.y - cam.PixelY();
    // Viewport y grows upwards and screen y downwards, so y is subtracted from the viewport's
    // lower edge: with top = 600 and ph = 600, vp.y = 0.25 lands at 450.
    auto project = [&](const ClipVertex& v) {
        const Vec3 vp = cam.CameraToViewport(v.p);
        return UIVertex{{px + vp.x * pw, top - vp.y * ph}, v.color, v.uv};
    };

    const auto& tris = mesh.Triangles();
    // One or two leftover indices at the end are ignored.
    for (std::size_t t = 0; t + 2 < tris.size(); t += 3) {
        std::size_t idx[3] = {static_cast<std::size_t>(tris[t]), static_cast<std::size_t>(tris[t + 1]),
                              static_cast<std::size_t>(tris[t + 2])};
        if (mirrored)
            std::swap(idx[1], idx[2]);
        const Vec3 a = m_viewPositions[idx[0]], b = m_viewPositions[idx[1]], c = m_viewPositions[idx[2]];
        // There is no clipping at the far plane: a triangle with one corner nearer than farZ is
        // kept whole.
        if (a.z > farZ && b.z > farZ && c.z > farZ)
            continue;
        if (a.z < nearZ && b.z < nearZ && c.z < nearZ)
            continue;
        // Camera-space z grows away from the eye. Corners (0,0,5), (0,1,5), (1,0,5), clockwise as
        // seen, give the face normal (0,0,-1) and a facing of -5 in perspective, so they are
        // drawn.
        const Vec3 face = glm::cross(b - a, c - a);
        // Seen from the front when the face normal points back towards the eye.
        const float facing = ortho ? face.z : glm::dot(face, a);
        // Written as a negation so that edge-on faces (0) and NaN are dropped too.
        if (!(facing < 0.0f))
            continue;
        ClipVertex in[3];
        for (int k = 0; k < 3; ++k) {
            const std::size_t i = idx[k];
            Rgba color;
            if (hasNormals) {
                color = m_litColors[i];
            } else { // the face's own normal, in world space
                // Uses the indices after the mirror swap, so the normal still points out of the
                // visible side.
                const Vec3 wa = Vec3(model * Vec4(positions[idx[0]], 1.0f));
                const Vec3 wb = Vec3(model * Vec4(positions[idx[1]], 1.0f));
                const Vec3 wc = Vec3(model * Vec4(positions[idx[2]], 1.0f));
                color = light(glm::cross(wb - wa, wc - wa), hasColors ? colors[i] : Colors::White);
            }
            // Mesh UVs start at the bottom and image rows at the top: v = 0.25 becomes 0.75.
            const Vec2 uv = hasUVs ? Vec2(uvs[i].x, 1.0f - uvs[i].y) : Vec2(0.0f);
            in[k] = {m_viewPositions[i], color, uv};
        }
        if (in[0].color.a <= 0.0f && in[1].color.a <= 0.0f && in[2].color.a <= 0.0f)
            continue;
        // Clip against the near plane: a triangle becomes nothing, a triangle or a quad.
        ClipVertex poly[4];
        int count = 0;
        // Walks the edges p to q, keeping each corner in front and adding a point where an edge
        // crosses the plane. With nearZ = 1, p at z = 0 and q at z = 4, t is 0.25. The divisor
        // cannot be zero, because the two ends lie on different sides. One corner in front yields
        // 3 points, two yield 4, which is all poly holds.
        for (int k = 0; k < 3; ++k) {
            const ClipVertex& p = in[k];
            const ClipVertex& q = in[(k + 1) % 3];
            const bool pIn = p.p.z >= nearZ, qIn = q.p.z >= nearZ;
            if (pIn)
                poly[count++] = p;
            if (pIn != qIn)
                poly[count++] = Mix(p, q, (nearZ - p.p.z) / (q.p.z - p.p.z));
        }
        // Fans out from poly[0]: a quad becomes (0,1,2) and (0,2,3), each with its own sort depth.
        for (int k = 1; k + 1 < count; ++k) {
            MeshQueue::Triangle out;
            out.v[0] = project(poly[0]);
            out.v[1] = project(poly[k]);
            out.v[2] = project(poly[k + 1]);
            out.texture = texture;
            out.depth = (poly[0].p.z + poly[k].p.z + poly[k + 1].p.z) * (1.0f / 3.0f);
            const Vec2 e1 = out.v[1].position - out.v[0].position, e2 = out.v[2].position - out.v[0].position;
            if (e1.x * e2.y - e1.y * e2.x == 0.0f)
                continue; // no area on screen
            queue.Add(out);
        }
    }
}

} // namespace Engine
