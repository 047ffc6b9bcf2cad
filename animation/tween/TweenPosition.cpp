/*
 * Enabling rewinds the clock and jumps the flagged axes to `start`; each update then blends them
 * by elapsed time until `duration` is reached, so enabling again replays the move.
 */
#include "animation/tween/TweenPosition.h"

#include "animation/tween/TweenTime.h"
#include "engine/core/Transform.h"

namespace Tolvane::SimpleTween {

Engine::Vec3 PickAxes(const Engine::Vec3& from, const Engine::Vec3& current, bool x, bool y, bool z) {
    return {x ? from.x : current.x, y ? from.y : current.y, z ? from.z : current.z};
}

void TweenPosition::OnEnable() {
    m_dt = 0.0f;
    m_complete = false;
    Engine::Transform& t = GetTransform();
    t.SetLocalPosition(PickAxes(start, t.LocalPosition(), xAxis, yAxis, zAxis));
}

void TweenPosition::Update() {
    if (m_complete)
        return;
    m_dt += Engine::Time::DeltaTime();
    Engine::Transform& t = GetTransform();
    const Engine::Vec3 now = t.LocalPosition();
    // An unflagged axis has its current value at both ends, so the blend leaves it alone. A
    // flagged x going from 0 to 10 in 2 s is at 2.5 after 0.5 s.
    t.SetLocalPosition(Engine::LerpV(PickAxes(start, now, xAxis, yAxis, zAxis),
                                     PickAxes(target, now, xAxis, yAxis, zAxis), Fraction(m_dt, duration)));
    if (m_dt >= duration)
        m_complete = true;
}

} // namespace Tolvane::SimpleTween
