#include "animation/TransformAnimations.h"

#include "animation/AnimationStep.h"
#include "engine/core/SceneObject.h"

namespace Tolvane {

void TransformAnimations::Update() {
    float dt = 0.0f;
    if (!AnimationStep(*this, decorative, dt))
        return;
    const int count = static_cast<int>(animations.size());
    if (index >= count) {
        // Enabled again after finishing without a reset: it stays finished.
        current = nullptr;
        if (count > 0)
            SetEnabled(false);
        return;
    }
    if (!current) {
        StartCurrent();
        return;
    }
    // Re-taken from the list each frame, so scene code may replace the list between frames.
    current = &animations[static_cast<std::size_t>(index)];
    if (!current->Update(GetTransform(), dt))
        return;
    current = nullptr;
    ++index;
    if (index >= count) {
        if (loop)
            index = 0;
        else
            SetEnabled(false);
    }
}

void TransformAnimations::ResetTrigger() {
    GetSceneObject()->SetActive(true);
    index = 0;
    current = nullptr;
    if (!animations.empty())
        StartCurrent();
}

void TransformAnimations::SetFromToCurrent() {
    for (TransformAnimation& step : animations) {
        const Engine::Vec3 value = step.Read(GetTransform());
        step.from = value;
        step.to = value;
    }
}

void TransformAnimations::StartCurrent() {
    current = &animations[static_cast<std::size_t>(index)];
    current->Start(GetTransform());
}

} // namespace Tolvane
