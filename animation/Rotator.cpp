/*
 * Adds the frame's share of `axis` each frame: 90 over 0.5 s turns 45 degrees.
 */
#include "animation/Rotator.h"

#include "engine/core/Runtime.h"

namespace Tolvane {

void Rotator::Update() {
    Engine::Transform& t = GetTransform();
    t.SetEulerAngles(t.EulerAngles() + axis * GetRuntime().DeltaTime());
}

} // namespace Tolvane
