#pragma once
// The time step an animation of this library advances by in a frame. A decorative one (an ornament
// that may rest while the player is away) moves only on the runtime's shared decoration beat and
// stands still while decoration rests; the others take every frame's scaled step.

#include "engine/core/Component.h"
#include "engine/core/Runtime.h"

namespace Tolvane {

// Sets `dt` to the step; false when a decorative animation has nothing to do this frame (between
// beats, resting, or with the game paused), so it leaves its object untouched.
inline bool AnimationStep(Engine::Component& c, bool decorative, float& dt) {
    Engine::Runtime& rt = c.GetRuntime();
    if (!decorative) {
        dt = rt.DeltaTime();
        return true;
    }
    dt = rt.DecorationDeltaTime();
    return dt > 0.0f;
}

} // namespace Tolvane
