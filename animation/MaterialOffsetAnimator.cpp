/*
 * Saves the material's texture offset on enabling, advances it each step and restores it on
 * disabling.
 */
#include "animation/MaterialOffsetAnimator.h"

#include "animation/AnimationStep.h"

namespace Tolvane {

void MaterialOffsetAnimator::OnEnable() {
    if (material)
        m_initialOffset = material->MainTextureOffset();
}

void MaterialOffsetAnimator::Update() {
    float dt = 0.0f;
    // Adds to the live offset, so a change another component makes between steps is kept.
    if (material && AnimationStep(*this, decorative, dt))
        material->SetMainTextureOffset(material->MainTextureOffset() + offset * dt);
}

void MaterialOffsetAnimator::OnDisable() {
    if (material)
        material->SetMainTextureOffset(m_initialOffset);
}

} // namespace Tolvane
