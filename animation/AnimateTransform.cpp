/*
 * Each step adds to a clock and places the object between two stored points, so clearing the clock
 * is enough to rewind it.
 */
#include "animation/AnimateTransform.h"

#include "animation/AnimationStep.h"
#include "animation/MoveProgress.h"
#include "engine/core/SceneObject.h"

namespace Tolvane {

void AnimateTransform::Update() {
    float dt = 0.0f;
    if (!AnimationStep(*this, decorative, dt))
        return;
    time += dt;
    GetTransform().SetLocalPosition(Engine::LerpV(from, to, MoveProgress(time, duration)));
    if (duration <= time) {
        SetEnabled(false);
        // A long step can carry time past duration, so the end point is written outright.
        GetTransform().SetLocalPosition(to);
    }
}

void AnimateTransform::ResetTrigger() {
    GetSceneObject()->SetActive(true);
    time = 0.0f;
    GetTransform().SetLocalPosition(from);
}

void AnimateTransform::SetFromToCurrent() {
    from = GetTransform().LocalPosition();
    to = from;
}

} // namespace Tolvane
