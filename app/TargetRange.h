#pragma once
// The target range of tolvane-demo's targeting scene: a target on the ball's plane that announces
// every hit, bursts a spark where it stood and goes back to the pool; a new one comes up a moment
// later. Targets and sparks are pooled, and every object that leaves or re-enters the pool says so.

#include "engine/core/Runtime.h"
#include "engine/core/Types.h"

namespace Tolvane {

// Builds the pool and brings up the first target at `position` after `firstDelay` seconds.
void BuildTargetRange(Engine::Runtime& runtime, const Engine::Vec3& position, float firstDelay);

} // namespace Tolvane
