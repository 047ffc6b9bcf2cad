/*
 * Stores the rectangle's size once, then sets width and height from it on each step until the time
 * has passed.
 */
#include "animation/UITransformAnimation.h"

#include "animation/AnimationStep.h"
#include "animation/MoveProgress.h"
#include "engine/core/Runtime.h"
#include "engine/core/Types.h"
#include "engine/ui/RectTransform.h"

namespace Tolvane::UI {

using Engine::UI::RectTransform;

void TransformAnimation::Init(float duration, float scalex, float scaley) {
    time = duration;
    width = scalex;
    height = scaley;
}

void TransformAnimation::Start() {
    const Engine::Vec2 size = RectTransform::Of(*GetSceneObject()).Size();
    w = size.x;
    h = size.y;
}

void TransformAnimation::Update() {
    float step = 0.0f;
    if (!AnimationStep(*this, decorative, step))
        return;
    dt += step;
    const float t = MoveProgress(dt, time);
    RectTransform& rect = RectTransform::Of(*GetSceneObject());
    // Both ends come from the stored size, so the factor does not compound: 100 wide with a factor
    // of 1.5 is 125 halfway.
    rect.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, Engine::Lerp(w, w * width, t));
    rect.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, Engine::Lerp(h, h * height, t));
    // The comparison is strict, so a step landing exactly on `time` leaves the component alive for
    // another one.
    if (time < dt)
        GetRuntime().Destroy(this);
}

} // namespace Tolvane::UI
