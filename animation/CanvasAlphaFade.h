#pragma once
// The delayed alpha fade shared by FadeCanvas and FadeOutCanvas: the delay counts down first; the
// frame it runs out already advances the fade by its whole step; at the end the object is hidden.

#include "animation/MoveProgress.h"
#include "engine/core/Component.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Types.h"
#include "engine/ui/CanvasGroup.h"

namespace Tolvane::UI::CanvasAlphaFade {

inline void SetAlpha(const Engine::Component& c, float alpha) {
    if (auto* group = c.GetComponent<Engine::UI::CanvasGroup>())
        group->SetAlpha(alpha);
}

inline void Begin(const Engine::Component& c, float delay, float& leftDelay, float& elapsed,
                  float fromAlpha) {
    leftDelay = delay;
    elapsed = 0.0f;
    SetAlpha(c, fromAlpha);
}

inline void Advance(const Engine::Component& c, float duration, float& leftDelay, float& elapsed,
                    float fromAlpha, float toAlpha) {
    const float dt = c.GetRuntime().DeltaTime();
    leftDelay -= dt;
    if (leftDelay > 0.0f)
        return;
    elapsed += dt;
    SetAlpha(c, Engine::Lerp(fromAlpha, toAlpha, MoveProgress(elapsed, duration)));
    if (duration <= elapsed)
        c.GetSceneObject()->SetActive(false);
}

} // namespace Tolvane::UI::CanvasAlphaFade
