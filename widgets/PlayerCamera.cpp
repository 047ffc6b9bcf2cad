#include "widgets/PlayerCamera.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <algorithm>

namespace Tolvane {

void PlayerCamera::Update() {
    const Engine::SceneObject* followed = target.Get();
    if (!followed)
        return;
    const Engine::Vec3 goal(position.x * distance, height, position.z * distance);
    // Exponential easing: each frame closes a share of the gap, twice the frame's time step.
    const float t = std::clamp(2.0f * Engine::Time::DeltaTime(), 0.0f, 1.0f);
    current += (goal - current) * t;
    const Engine::Vec3 at = followed->GetTransform().Position();
    GetTransform().SetPosition(at + current);
    GetTransform().LookAt(at);
}

} // namespace Tolvane
