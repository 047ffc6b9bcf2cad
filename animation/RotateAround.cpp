/*
 * Advances an angle by speed times the step and places the object on a circle at that angle.
 */
#include "animation/RotateAround.h"

#include "animation/AnimationStep.h"

#include <cmath>

namespace Tolvane {

void RotateAround::Start() {
    GetTransform().SetPosition(PointOnCircle(currentAngle, distance));
}

void RotateAround::Update() {
    float dt = 0.0f;
    if (!AnimationStep(*this, decorative, dt))
        return;
    currentAngle += dt * speed;
    // Computed afresh from the angle, so the radius cannot drift and a changed distance shows on
    // the next step.
    GetTransform().SetPosition(PointOnCircle(currentAngle, distance));
}

Engine::Vec3 RotateAround::PointOnCircle(float angle, float radius) {
    return Engine::Vec3(std::cos(angle) * radius, std::sin(angle) * radius, 0.0f);
}

} // namespace Tolvane
