/*
 * Awake looks up the sprite once, enabling rewinds to the start colour, and updates blend until
 * `duration` is reached; with no sprite the clock still runs and completes.
 */
#include "animation/tween/TweenSpriteColor.h"

#include "animation/tween/TweenTime.h"
#include "engine/core/SceneObject.h"

namespace Tolvane::SimpleTween {

void TweenSpriteColor::Awake() {
    m_sprite = GetComponent<Engine::SpriteRenderer>();
}

void TweenSpriteColor::SetColor(const Engine::Rgba& color) {
    // Checked on each write, because the sprite may be missing or destroyed.
    if (Engine::SpriteRenderer* sprite = m_sprite.Get())
        sprite->SetColor(color);
}

void TweenSpriteColor::OnEnable() {
    m_dt = 0.0f;
    m_complete = false;
    SetColor(startColor);
}

void TweenSpriteColor::Update() {
    if (m_complete)
        return;
    m_dt += Engine::Time::DeltaTime();
    SetColor(Engine::LerpV(startColor, targetColor, Fraction(m_dt, duration)));
    if (m_dt >= duration)
        m_complete = true;
}

} // namespace Tolvane::SimpleTween
