#pragma once
// The targeting scene of tolvane-demo: a ball on a floor trailed by a follow camera; once the
// targeting control has armed, press, aim (a line from the ball to the pointer on the ball's plane)
// and release to launch the ball through the chosen point; a world cursor follows the pointer. A
// pooled target stands on the ball's plane (TargetRange): a hit is printed, leaves a spark and brings
// a new target.
// With `scripted`, scripted pointer input arms, aims, launches and aims again by itself.

#include "engine/core/Runtime.h"

namespace Tolvane {

void BuildTargetingScene(Engine::Runtime& runtime, bool scripted);

} // namespace Tolvane
