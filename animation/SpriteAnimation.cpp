/*
 * Steps the frames with FlipBook::Swing, asks the runtime to wake when the next one is due, and
 * sets the sprite only when the index changed.
 */
#include "animation/SpriteAnimation.h"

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
    Engine::Runtime& rt = GetRuntime();
    // Returning before Swing keeps the frame and its elapsed time, so the animation resumes where
    // it rested.
    if (decorative && rt.DecorationResting())
        return;
    const bool changed = FlipBook::Swing(m_dt, m_index, m_dir, rate, Engine::Time::DeltaTime(), count);
    // Dividing by the time scale turns scaled seconds into real ones: 0.15 s left at scale 0.5
    // means waking in 0.3 s. The check above 0 also prevents a division by zero.
    if (count >= 2 &&
        rt.TimeScale() > 0.0f) // a loop that sleeps while nothing moves wakes for the next frame
        rt.RequestWakeIn(std::max(0.0f, rate - m_dt) / rt.TimeScale());
    if (!changed)
        return;
    if (Engine::SpriteRenderer* renderer = m_spriteRenderer.Get())
        renderer->SetSprite(sprites[static_cast<std::size_t>(m_index)]);
}

} // namespace Tolvane
