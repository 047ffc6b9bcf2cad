/*
 * Unprojects the pointer at the depth of an object's plane; one of the two entry points simply
 * forwards to the other.
 */
#include "view/MouseUtility.h"

#include "engine/input/Input.h"

namespace Tolvane {

Engine::Vec2 MouseUtility::MousePositionOnPlaneVec2(const Engine::Transform& transform,
                                                    const Engine::Camera& camera) {
    // The z difference serves as view depth, which assumes a camera looking along +z: camera at
    // -10 and object at 0 give 10.
    const float depth = transform.Position().z - camera.GetTransform().Position().z;
    const Engine::Vec3 p = Engine::Input::MousePosition();
    const Engine::Vec3 world = camera.ScreenToWorldPoint({p.x, p.y, depth});
    return {world.x, world.y};
}

Engine::Vec2 MouseUtility::MousePositionOnPlaneVec3(const Engine::Transform& transform,
                                                    const Engine::Camera& camera) {
    return MousePositionOnPlaneVec2(transform, camera);
}

} // namespace Tolvane
