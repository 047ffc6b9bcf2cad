/*
 * Drives one step at a time: `m_current` names the running step, `m_index` remembers the place in
 * the list between steps, and `m_complete` halts everything when the list is empty or the cycle is
 * stopped.
 */
#include "animation/tween/TweenAnimation.h"

namespace Tolvane::SimpleTween {

void TweenAnimation::StartAnimation(int index) {
    m_index = index;
    m_complete = transformAnimations.empty();
    InitCurrent();
}

void TweenAnimation::InitCurrent() {
    m_current = -1;
    if (transformAnimations.empty())
        return;
    if (m_index < 0 || m_index >= static_cast<int>(transformAnimations.size()))
        m_index = 0;
    m_current = m_index;
    transformAnimations[static_cast<std::size_t>(m_current)].Start(GetTransform());
}

void TweenAnimation::Update() {
    if (m_complete)
        return;
    // With three steps, finishing step 2 leaves `m_index` at 2; the next frame raises it to 3,
    // wraps it to 0 and starts step 0.
    if (m_current < 0) {
        ++m_index;
        if (m_index >= static_cast<int>(transformAnimations.size()))
            m_index = 0;
        InitCurrent();
        return;
    }
    TransformAnimation& step = transformAnimations[static_cast<std::size_t>(m_current)];
    step.Update(GetTransform());
    if (step.IsComplete())
        m_current = -1;
}

void TweenAnimation::StopAnimation() {
    m_complete = true;
    m_current = -1;
    // Start is used here just to write `from`; `m_complete` keeps the step from advancing.
    if (!transformAnimations.empty())
        transformAnimations.front().Start(GetTransform());
}

void TweenAnimation::SaveState() {
    Engine::Transform& t = GetTransform();
    m_position = t.LocalPosition();
    m_rotation = t.LocalRotation();
    m_scale = t.LocalScale();
}

void TweenAnimation::LoadState() {
    Engine::Transform& t = GetTransform();
    t.SetLocalPosition(m_position);
    t.SetLocalRotation(m_rotation);
    t.SetLocalScale(m_scale);
}

} // namespace Tolvane::SimpleTween
