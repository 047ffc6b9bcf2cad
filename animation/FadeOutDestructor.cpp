/*
 * Start records the sprite's colour and a transparent copy of it; Update blends between the two by
 * the time added up so far, then destroys the whole object.
 */
#include "animation/FadeOutDestructor.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace Tolvane {

void FadeOutDestructor::Start() {
    m_spriteRenderer = GetComponent<Engine::SpriteRenderer>();
    if (Engine::SpriteRenderer* renderer = m_spriteRenderer.Get()) {
        m_start = renderer->Color();
        // Only alpha differs between the two ends, so the sprite keeps its tint while fading.
        m_end = m_start;
        m_end.a = 0.0f;
    }
}

void FadeOutDestructor::Update() {
    m_dt += Engine::Time::DeltaTime();
    // The fade always takes one second, whatever the duration.
    if (Engine::SpriteRenderer* renderer = m_spriteRenderer.Get())
        renderer->SetColor(Engine::LerpV(m_start, m_end, m_dt));
    if (duration <= m_dt)
        GetRuntime().Destroy(GetSceneObject());
}

} // namespace Tolvane
