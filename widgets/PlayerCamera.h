#pragma once
// PlayerCamera: on a camera object, follows a target from an offset eased towards
// (position.x * distance, height, position.z * distance) and keeps looking at it.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Types.h"

namespace Tolvane {

class PlayerCamera : public Engine::Component {
public:
    // The followed object (its transform); while absent the camera stays where it is.
    Engine::Handle<Engine::SceneObject> target;
    Engine::Vec3 position{0.0f, 0.0f, -1.0f}; // direction of the offset, scaled by distance
    float distance = 10.0f;
    float height = 5.0f;        // height of the offset above the target (replaces the scaled y)
    float heightDamping = 0.0f; // kept in the data, not used
    Engine::Vec3 current{0.0f}; // the smoothed offset applied now

    void Update() override;
};

} // namespace Tolvane
