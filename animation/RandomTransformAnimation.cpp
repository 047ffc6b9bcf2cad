/*
 * Counts down a working delay, then interpolates the local position towards the drawn end point.
 * ResetTrigger must run first, since it loads both; before it they are zero.
 */
#include "animation/RandomTransformAnimation.h"

#include "animation/AnimationStep.h"
#include "animation/MoveProgress.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"

namespace Tolvane {

void RandomTransformAnimation::Update() {
    float dt = 0.0f;
    if (!AnimationStep(*this, decorative, dt))
        return;
    if (_delay > 0.0f) {
        // The step that uses up the delay is spent whole: with 0.1 left and a step of 0.25, the
        // extra 0.15 is not carried into the move.
        _delay -= dt;
        return;
    }
    time += dt;
    GetTransform().SetLocalPosition(Engine::LerpV(from, randomTo, MoveProgress(time, duration)));
    // Progress is not capped (0.6 of 0.5 seconds gives 1.2), so the end point is written exactly.
    if (duration <= time) {
        SetEnabled(false);
        GetTransform().SetLocalPosition(randomTo);
    }
}

void RandomTransformAnimation::ResetTrigger() {
    GetSceneObject()->SetActive(true);
    time = 0.0f;
    _delay = delay;
    GetTransform().SetLocalPosition(from);
    // With no candidates the object stays where it starts.
    randomTo = to.empty()
                   ? from
                   : to[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(to.size())))];
}

void RandomTransformAnimation::SetFromToCurrent() {
    from = GetTransform().LocalPosition();
    to.assign(3, from);
}

} // namespace Tolvane
