/*
 * Forwards point queries to the current runtime's physics world. Without a world they find
 * nothing: OverlapPoint gives null and OverlapPointAll an empty list.
 */
#include "engine/physics/Physics2D.h"

#include "engine/physics/PhysicsWorld2D.h"

namespace Engine {

Collider2D* Physics2D::OverlapPoint(const Vec2& point, int layerMask) {
    PhysicsWorld2D* world = PhysicsWorld2D::Current();
    return world ? world->OverlapPoint(point, layerMask) : nullptr;
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(const Vec2& point, int layerMask) {
    std::vector<Collider2D*> out;
    if (PhysicsWorld2D* world = PhysicsWorld2D::Current())
        world->OverlapPointAll(point, layerMask, out);
    return out;
}

} // namespace Engine
