/*
 * Enabling rewinds the clock and jumps the flagged angles to `start`; updates blend them until
 * `duration` is reached, with PickAxes giving the other axes equal ends.
 */
#include "animation/tween/TweenRotation.h"

#include "animation/tween/TweenPosition.h"
#include "animation/tween/TweenTime.h"
#include "engine/core/Transform.h"

namespace Tolvane::SimpleTween {

void TweenRotation::OnEnable() {
    m_dt = 0.0f;
    m_complete = false;
    Engine::Transform& t = GetTransform();
    t.SetLocalEulerAngles(PickAxes(start, t.LocalEulerAngles(), xAxis, yAxis, zAxis));
}

void TweenRotation::Update() {
    if (m_complete)
        return;
    m_dt += Engine::Time::DeltaTime();
    Engine::Transform& t = GetTransform();
    const Engine::Vec3 now = t.LocalEulerAngles();
    // The angles are blended as plain numbers: 350 to 10 passes 180 halfway, rather than turning
    // 20 degrees across 0.
    t.SetLocalEulerAngles(Engine::LerpV(PickAxes(start, now, xAxis, yAxis, zAxis),
                                        PickAxes(target, now, xAxis, yAxis, zAxis),
                                        Fraction(m_dt, duration)));
    if (m_dt >= duration)
        m_complete = true;
}

} // namespace Tolvane::SimpleTween
