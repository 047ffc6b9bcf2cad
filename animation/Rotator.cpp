/*
 * Adds axis times the step to the world Euler angles: 90 over 0.5 seconds adds 45.
 */
#include "animation/Rotator.h"

#include "animation/AnimationStep.h"

namespace Tolvane {

void Rotator::Update() {
    float dt = 0.0f;
    if (!AnimationStep(*this, decorative, dt))
        return;
    Engine::Transform& t = GetTransform();
    t.SetEulerAngles(t.EulerAngles() + axis * dt);
}

} // namespace Tolvane
