#pragma once
// The timing every tween shares: the frame's scaled or unscaled step, and t = elapsed / duration
// clamped to 0..1, where a duration of 0 (or less) is already at its end.

#include "engine/core/Time.h"

namespace Tolvane::SimpleTween {

inline float FrameStep(bool unscaled) {
    return unscaled ? Engine::Time::UnscaledDeltaTime() : Engine::Time::DeltaTime();
}

inline float Fraction(float elapsed, float duration) {
    if (duration <= 0.0f)
        return 1.0f;
    const float t = elapsed / duration;
    return t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
}

} // namespace Tolvane::SimpleTween
