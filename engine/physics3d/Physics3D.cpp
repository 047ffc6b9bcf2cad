/*
 * Forwards a ray cast to the current runtime's 3D world, returning false and leaving hit untouched
 * without one.
 */
#include "engine/physics3d/Physics3D.h"

#include "engine/physics3d/PhysicsWorld3D.h"

namespace Engine {

bool Physics3D::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask, bool hitTriggers) {
    PhysicsWorld3D* world = PhysicsWorld3D::Current();
    return world && world->Raycast(ray, hit, maxDistance, layerMask, hitTriggers);
}

} // namespace Engine
