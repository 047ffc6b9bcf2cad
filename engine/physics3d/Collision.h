#pragma once
// What the 3D physics reports: a collision as one of its two objects sees it, and a ray hit.

#include "engine/core/Types.h"

#include <array>

namespace Engine {

class Collider;
class Rigidbody;
class SceneObject;

struct ContactPoint {
    Vec3 point{0.0f};        // world position (midway between the two surfaces)
    Vec3 normal{0.0f};       // unit normal pointing from the other collider towards this one
    float separation = 0.0f; // distance between the surfaces there (negative when they overlap)
};

struct Collision {
    Collider* collider = nullptr;     // the other object's collider
    Rigidbody* rigidbody = nullptr;   // the other collider's body, or null for a static collider
    Collider* thisCollider = nullptr; // this object's collider
    Vec3 relativeVelocity{0.0f};      // the other body's velocity minus this one's, before the step
    Vec3 impulse{0.0f};               // total impulse the contact gave this object during the step
    int contactCount = 0;             // 0 in an exit
    std::array<ContactPoint, 4> contacts{};

    SceneObject* GetSceneObject() const; // the other collider's object
};

struct RaycastHit {
    Vec3 point{0.0f};
    Vec3 normal{0.0f};
    float distance = 0.0f;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr; // the collider's body, or null for a static collider
};

} // namespace Engine
