/*
 * Counts time up to a delay, then shifts the object a fixed distance per step towards the goal its
 * subclass supplies.
 */
#include "animation/DelayedMove.h"

#include "animation/AnimationStep.h"

#include <glm/geometric.hpp>

namespace Tolvane {

void DelayedMove::OnEnable() {
    m_dt = 0.0f;
    m_started = false;
}

void DelayedMove::Update() {
    float dt = 0.0f;
    if (!AnimationStep(*this, decorative, dt))
        return;
    m_dt += dt;
    // The step that reaches the delay already moves the object.
    if (m_dt >= delay)
        m_started = true;
    if (!m_started)
        return;
    // The step is per frame, but a paused game (time scale 0) holds everything still.
    if (dt <= 0.0f)
        return;
    Engine::Vec3 goal;
    if (!Goal(goal))
        return;
    Engine::Transform& t = GetTransform();
    t.SetPosition(StepTowards(t.Position(), goal, speed));
}

Engine::Vec3 DelayedMove::StepTowards(const Engine::Vec3& p, const Engine::Vec3& q, float speed) {
    const Engine::Vec3 d = q - p;
    const float length = glm::length(d);
    if (length <= 1e-5f)
        return p;
    // The distance left does not cap the step: with speed 2 and q 1 unit away, the result lies 1
    // unit beyond q.
    return p + d / length * speed;
}

} // namespace Tolvane
