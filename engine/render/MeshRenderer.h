#pragma once
// Without a mesh: draws a quad (centred on its object, size settable, 1 x 1 by default) with a
// material. The material's texture offset and scale map the quad's texture coordinates (offset at
// the lower-left, offset + scale at the upper-right), so a scrolling offset scrolls the picture; the
// texture's wrap mode decides what lies outside 0..1.
//
// With a mesh: draws the 3D mesh through the camera (model-view-projection on the CPU). Faces turned
// away are culled, triangles are clipped against the near plane and dropped wholly beyond the far
// one, and each vertex is lit by the scene's directional light plus ambient (Light). The vertex
// colours are tinted by the material's colour (white without a material), alpha included; the
// material's texture, else the mesh's own, is mapped by the mesh's UVs. Triangles of mesh renderers
// that draw one after another are depth-sorted together (MeshQueue).

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderable.h"
#include "engine/render/TextureTiling.h"

#include <vector>

namespace Engine {

class MeshRenderer : public Renderable {
public:
    // The material as shared with other renderers (null draws nothing).
    const MaterialPtr& SharedMaterial() const { return m_material; }
    void SetSharedMaterial(MaterialPtr material) {
        m_material = std::move(material);
        m_ownMaterial = false;
    }
    // This renderer's own material: on first use a copy of the shared one (or a new one) replaces it,
    // so changing it leaves the other renderers alone.
    Material& GetMaterial();

    Vec2 Size() const { return m_size; }
    void SetSize(Vec2 size) { m_size = size; }

    const MeshPtr& GetMesh() const { return m_mesh; }
    void SetMesh(MeshPtr mesh) { m_mesh = std::move(mesh); }

    void Draw(WorldDrawContext& context) override;
    bool QueuesMeshes() const override { return m_mesh != nullptr; }

private:
    void DrawMesh(WorldDrawContext& context);

    MeshPtr m_mesh;
    // Per-vertex results of the current draw, kept between frames.
    std::vector<Vec3> m_viewPositions;
    std::vector<Rgba> m_litColors;
    MaterialPtr m_material;
    bool m_ownMaterial = false;
    Vec2 m_size{1.0f, 1.0f};
    std::vector<TileSpan> m_spansX;
    std::vector<TileSpan> m_spansY;
};

} // namespace Engine
