/*
 * Enabling rewinds and jumps to `from`, so each enable replays the whole scale; updates then blend
 * by elapsed time until the done flag stops them.
 */
#include "animation/tween/TweenScale.h"

#include "animation/tween/TweenTime.h"
#include "engine/core/Transform.h"

namespace Tolvane::SimpleTween {

void TweenScale::OnEnable() {
    m_time = 0.0f;
    m_complete = false;
    GetTransform().SetLocalScale(from);
}

void TweenScale::Update() {
    if (m_complete)
        return;
    m_time += FrameStep(unscaledDeltaTime);
    GetTransform().SetLocalScale(Engine::LerpV(from, to, Fraction(m_time, duration)));
    if (duration <= m_time) {
        // Lands on `to` exactly, whatever the blend rounds to.
        GetTransform().SetLocalScale(to);
        m_complete = true;
    }
}

} // namespace Tolvane::SimpleTween
