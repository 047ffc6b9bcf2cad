/*
 * Start rewinds the clock and the done flag; Update blends the scale by elapsed time and does
 * nothing once complete, so a replay needs Start again.
 */
#include "animation/tween/TransformAnimation.h"

#include "animation/tween/TweenTime.h"

namespace Tolvane::SimpleTween {

void TransformAnimation::Start(Engine::Transform& transform) {
    m_time = 0.0f;
    m_complete = false;
    transform.SetLocalScale(from);
}

void TransformAnimation::Update(Engine::Transform& transform) {
    if (m_complete)
        return;
    m_time += FrameStep(unscaledDeltaTime);
    transform.SetLocalScale(Engine::LerpV(from, to, Fraction(m_time, duration)));
    if (duration <= m_time) {
        // Written outright, so rounding in the blend cannot leave the scale short of `to`.
        transform.SetLocalScale(to);
        m_complete = true;
    }
}

} // namespace Tolvane::SimpleTween
