/*
 * Drives one property of a transform, chosen by animationType: Start and Update work out a value
 * and Apply writes it, while Read fetches the same property. Elapsed time is kept in the step
 * itself, so a replay needs Start again.
 */
#include "animation/TransformAnimation.h"

#include "animation/MoveProgress.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

namespace Tolvane {

void TransformAnimation::Start(Engine::Transform& target) {
    time = 0.0f;
    Apply(target, from);
}

bool TransformAnimation::Update(Engine::Transform& target) {
    return Update(target, target.GetSceneObject().GetRuntime().DeltaTime());
}

bool TransformAnimation::Update(Engine::Transform& target, float dt) {
    time += dt;
    // Euler angles are interpolated one by one, so 0 -> 350 turns forwards through 180.
    Apply(target, Engine::LerpV(from, to, MoveProgress(time, duration)));
    // The last step usually overshoots: 0.6 of 0.5 seconds gives a progress of 1.2, so `to` is
    // applied again to finish exactly on it.
    if (duration <= time) {
        Apply(target, to);
        return true;
    }
    return false;
}

Engine::Vec3 TransformAnimation::Read(const Engine::Transform& target) const {
    switch (animationType) {
    case AnimationType::POSITION:
        return target.LocalPosition();
    case AnimationType::ROTATION:
        return target.LocalEulerAngles();
    case AnimationType::SCALE:
        return target.LocalScale();
    }
    // Reached only when animationType holds a number outside the three enumerators; Apply then
    // writes nothing.
    return Engine::Vec3(0.0f);
}

void TransformAnimation::Apply(Engine::Transform& target, const Engine::Vec3& v) const {
    switch (animationType) {
    case AnimationType::POSITION:
        target.SetLocalPosition(v);
        break;
    case AnimationType::ROTATION:
        target.SetLocalEulerAngles(v);
        break;
    case AnimationType::SCALE:
        target.SetLocalScale(v);
        break;
    }
}

} // namespace Tolvane
