#pragma once
// MouseUtility: the world point under the pointer on the plane of a given object.

#include "engine/core/Transform.h"
#include "engine/core/Types.h"
#include "engine/render/Camera.h"

namespace Tolvane {

class MouseUtility {
public:
    MouseUtility() = delete;
    // World (x, y) under the pointer on the plane z = the transform's world z.
    static Engine::Vec2 MousePositionOnPlaneVec2(const Engine::Transform& transform,
                                                 const Engine::Camera& camera);
    static Engine::Vec2 MousePositionOnPlaneVec3(const Engine::Transform& transform,
                                                 const Engine::Camera& camera);
};

} // namespace Tolvane
