/*
 * Writes both values once, at the start, so changing the fields later has no effect; without a
 * mesh renderer nothing happens.
 */
#include "animation/MaterialTextureScale.h"

#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"

namespace Tolvane {

void MaterialTextureScale::Start() {
    auto* renderer = GetComponent<Engine::MeshRenderer>();
    if (!renderer)
        return;
    Engine::Material& own = renderer->GetMaterial();
    own.SetMainTextureScale(textureScale);
    own.SetMainTextureOffset(textureOffset);
}

} // namespace Tolvane
