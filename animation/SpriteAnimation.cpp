#include "animation/SpriteAnimation.h"

#include "animation/AnimationStep.h"
#include "animation/FlipBook.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace Tolvane {

void SpriteAnimation::Start() {
    m_spriteRenderer = GetComponent<Engine::SpriteRenderer>();
}

void SpriteAnimation::Update() {
    const int count = static_cast<int>(sprites.size());
    float dt = 0.0f;
    if (!AnimationStep(*this, decorative, dt))
        return;
    const bool changed = FlipBook::Swing(m_dt, m_index, m_dir, rate, dt, count);
    Engine::Runtime& rt = GetRuntime();
    // A loop that sleeps while nothing moves wakes for the next frame (decoration wakes on its beat).
    if (!decorative && count >= 2 && rt.TimeScale() > 0.0f)
        rt.RequestWakeIn(std::max(0.0f, rate - m_dt) / rt.TimeScale());
    if (!changed)
        return;
    if (Engine::SpriteRenderer* renderer = m_spriteRenderer.Get())
        renderer->SetSprite(sprites[static_cast<std::size_t>(m_index)]);
}

} // namespace Tolvane
