/*
 * Saves the material's offset on enabling and writes it back on disabling. In between, each frame
 * adds to the offset read from the material, so a change made elsewhere is kept.
 */
#include "animation/MaterialOffsetAnimator.h"

#include "engine/core/Time.h"

namespace Tolvane {

void MaterialOffsetAnimator::OnEnable() {
    if (material)
        m_initialOffset = material->MainTextureOffset();
}

void MaterialOffsetAnimator::Update() {
    if (material)
        material->SetMainTextureOffset(material->MainTextureOffset() + offset * Engine::Time::DeltaTime());
}

void MaterialOffsetAnimator::OnDisable() {
    if (material)
        material->SetMainTextureOffset(m_initialOffset);
}

} // namespace Tolvane
