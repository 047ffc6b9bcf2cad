#pragma once
// Draws a quad (centred on its object, size settable, 1 x 1 by default) with a material. The
// material's texture offset and scale map the quad's texture coordinates (offset at the lower-left,
// offset + scale at the upper-right), so a scrolling offset scrolls the picture; the texture's wrap
// mode decides what lies outside 0..1.

#include "engine/render/Material.h"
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

    void Draw(WorldDrawContext& context) override;

private:
    MaterialPtr m_material;
    bool m_ownMaterial = false;
    Vec2 m_size{1.0f, 1.0f};
    std::vector<TileSpan> m_spansX;
    std::vector<TileSpan> m_spansY;
};

} // namespace Engine
