#pragma once
// Ties a Box2D body to the component that owns it (a Rigidbody2D, or a collider without one, which
// gets a static body of its own) and remembers what was last synced between body and transform.

#include "engine/core/Types.h"

#include <cstdint>

class b2Body;

namespace Engine {

class Collider2D;
class Rigidbody2D;
class SceneObject;

struct BodyLink {
    b2Body* body = nullptr;
    Rigidbody2D* rigidbody = nullptr; // the owner when a Rigidbody2D
    Collider2D* collider = nullptr;   // the owner when a collider's own static body
    std::uint64_t version = 0;        // Transform::Version() at the last sync
    Vec2 position{0.0f};              // world position at the last sync
    float angle = 0.0f;               // radians about z at the last sync
    Vec2 scale{1.0f};                 // world scale the shapes were built for

    SceneObject& Object() const;
};

} // namespace Engine
