#pragma once
// RotateAround: circles its own object around the world origin in the x-y plane.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Types.h"

namespace Tolvane {

class RotateAround : public Engine::Component {
public:
    Engine::Handle<Engine::SceneObject> target; // carried for scene data; the motion does not read it
    float distance = 0.0f;                      // radius in world units
    float speed = 0.0f;                         // radians per second
    float currentAngle = 0.0f;                  // radians
    // Ornament only: steps on the runtime's decoration beat and rests with it (no input a while).
    bool decorative = false;

    void Start() override;
    void Update() override;

    // (cos(angle) * radius, sin(angle) * radius, 0), angle in radians.
    static Engine::Vec3 PointOnCircle(float angle, float radius);
};

} // namespace Tolvane
