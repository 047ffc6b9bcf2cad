#include "animation/MaterialTextureScale.h"

#include "animation/AnimationStep.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"

#include <cmath>
#include <numbers>

namespace Tolvane {

void MaterialTextureScale::Start() {
    auto* renderer = GetComponent<Engine::MeshRenderer>();
    if (!renderer)
        return;
    Engine::Material& own = renderer->GetMaterial();
    own.SetMainTextureScale(textureScale);
    own.SetMainTextureOffset(textureOffset);
    m_started = true;
}

void MaterialTextureScale::Update() {
    float dt = 0.0f;
    if (!m_started || breath == 0.0f || breathPeriod <= 0.0f || !AnimationStep(*this, decorative, dt))
        return;
    m_time = std::fmod(m_time + dt, breathPeriod);
    SetScale(Breathing());
}

void MaterialTextureScale::SetTextureScale(Engine::Vec2 scale) {
    textureScale = scale;
    if (m_started)
        SetScale(Breathing()); // at rest when switched off: its time is back at 0
}

Engine::Vec2 MaterialTextureScale::Breathing() const {
    if (breath == 0.0f || breathPeriod <= 0.0f)
        return textureScale;
    const float swing = std::sin(2.0f * std::numbers::pi_v<float> * m_time / breathPeriod);
    return textureScale * (1.0f + breath * swing);
}

void MaterialTextureScale::OnDisable() {
    if (!m_started || breath == 0.0f)
        return;
    m_time = 0.0f;
    SetScale(textureScale);
}

// Moves the offset by half the change, so the texture grows about the plane's centre and any
// scroll of the offset by another component carries on undisturbed.
void MaterialTextureScale::SetScale(Engine::Vec2 scale) {
    auto* renderer = GetComponent<Engine::MeshRenderer>();
    if (!renderer)
        return;
    Engine::Material& own = renderer->GetMaterial();
    own.SetMainTextureOffset(own.MainTextureOffset() + (own.MainTextureScale() - scale) * 0.5f);
    own.SetMainTextureScale(scale);
}

} // namespace Tolvane
