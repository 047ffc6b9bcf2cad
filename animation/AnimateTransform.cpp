/*
 * Adds up frame time, places the object by progress, and on reaching the duration disables itself
 * exactly at `to`.
 */
#include "animation/AnimateTransform.h"

#include "animation/MoveProgress.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

namespace Tolvane {

void AnimateTransform::Update() {
    time += GetRuntime().DeltaTime();
    GetTransform().SetLocalPosition(Engine::LerpV(from, to, MoveProgress(time, duration)));
    if (duration <= time) {
        SetEnabled(false);
        GetTransform().SetLocalPosition(to);
    }
}

void AnimateTransform::ResetTrigger() {
    GetSceneObject()->SetActive(true);
    // Only this clears the clock; a finished move that is merely enabled again ends on its first
    // frame.
    time = 0.0f;
    GetTransform().SetLocalPosition(from);
}

void AnimateTransform::SetFromToCurrent() {
    from = GetTransform().LocalPosition();
    to = from;
}

} // namespace Tolvane
