#pragma once
// One Bullet collision object and what the engine knows about it (internal to the 3D physics):
// a Rigidbody's body, shaped by the solid colliders of its object, or a collider's own object
// (static, or a trigger that follows its object).

#include "engine/core/Types.h"

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {

class Collider;
class Rigidbody;
class SceneObject;

struct Body3D {
    Rigidbody* rigidbody = nullptr; // owner when a Rigidbody's body
    Collider* collider = nullptr;   // owner when a collider's own object
    std::unique_ptr<btCollisionObject> object;
    std::unique_ptr<btCollisionShape> shape;                 // what Bullet collides
    std::vector<std::unique_ptr<btCollisionShape>> children; // parts of a compound shape
    std::vector<Collider*> colliders; // by compound child index; the one collider otherwise
    bool compound = false;
    bool solid = false;        // has a collider shape (a body without one touches nothing)
    std::uint64_t version = 0; // Transform::Version() at the last sync
    int layer = 0;
    Vec3 scale{1.0f};
    Vec3 velocityBefore{0.0f}; // linear velocity before the current step

    SceneObject& Object() const;
    btRigidBody* Rigid() const { return rigidbody ? static_cast<btRigidBody*>(object.get()) : nullptr; }
    // The collider a contact or ray hit on part `index` of this object belongs to.
    Collider* ColliderAt(int index) const {
        if (colliders.empty())
            return nullptr;
        if (compound && index >= 0 && static_cast<std::size_t>(index) < colliders.size())
            return colliders[static_cast<std::size_t>(index)];
        return colliders.front();
    }
};

inline btVector3 ToBt(const Vec3& v) {
    return {v.x, v.y, v.z};
}
inline Vec3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(const Quat& q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quat FromBt(const btQuaternion& q) {
    return Quat(q.w(), q.x(), q.y(), q.z());
}

} // namespace Engine
