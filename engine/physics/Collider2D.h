#pragma once
// Base of the 2D colliders. A collider joins the physics world while it is enabled and its object is
// active: on the Rigidbody2D of its own object when there is one, otherwise as a static body of its
// own. The object's world scale applies to the shape; the object's layer is its category for queries.
// Degenerate shapes (zero, negative or non-finite sizes, or a zero scale) never reach Box2D: they are
// reported once with Log::Error and the collider stays out of the world until it is fixed.

#include "engine/core/Component.h"
#include "engine/core/Types.h"
#include "engine/physics/BodyLink.h"

#include <array>
#include <string>

class b2Fixture;

namespace Engine {

class Rigidbody2D;
class PhysicsWorld2D;

struct ContactPoint2D {
    Vec2 point{0.0f};  // world position
    Vec2 normal{0.0f}; // unit normal pointing from the other collider towards this one
};

// What a collision looks like from one of its two objects.
struct Collision2D {
    Collider2D* collider = nullptr;      // the other object's collider
    Rigidbody2D* rigidbody = nullptr;    // the other collider's body, or null for a static collider
    Collider2D* otherCollider = nullptr; // this object's collider
    Vec2 relativeVelocity{0.0f};         // the other body's velocity minus this one's, before the impact
    int contactCount = 0;
    std::array<ContactPoint2D, 2> contacts{};

    SceneObject* GetSceneObject() const; // the other collider's object
};

class Collider2D : public Component {
public:
    bool IsTrigger() const { return m_isTrigger; }
    void SetIsTrigger(bool trigger);
    // Centre of the shape in the object's local space (scaled with the object).
    Vec2 Offset() const { return m_offset; }
    void SetOffset(const Vec2& offset);

    // The enabled Rigidbody2D this collider is attached to, or null.
    Rigidbody2D* AttachedRigidbody() const;
    // True while the collider takes part in physics (enabled, active, shape accepted, world present).
    bool InWorld() const { return m_fixture != nullptr; }
    // Whether the world point lies inside the shape as it is now.
    bool OverlapPoint(const Vec2& point) const;

    void OnEnable() override;
    void OnDisable() override;

    // For the physics world: rebuilds the fixture (after a change of shape, scale or body). When the
    // shape itself is unchanged, a shape already reported as degenerate is not reported again.
    void Rebuild(bool shapeUnchanged = false);
    // For the physics world: forgets the fixture (its body is being destroyed), or every Box2D object
    // (the world itself is going away).
    void ForgetFixture() { m_fixture = nullptr; }
    void Detach();
    BodyLink& Link() { return m_link; }

protected:
    struct ShapeDesc {
        bool circle = false;
        Vec2 size{1.0f}; // box
        float radius = 0.5f;
    };
    virtual ShapeDesc Shape() const = 0;
    virtual const char* TypeName() const = 0;
    void ShapeChanged();

private:
    void DestroyFixture();
    std::string DescribeRejection(const ShapeDesc& desc, const Vec2& scale) const;

    Vec2 m_offset{0.0f};
    bool m_isTrigger = false;
    bool m_rejected = false; // the current shape was reported as degenerate
    bool m_warnedNoWorld = false;
    b2Fixture* m_fixture = nullptr;
    BodyLink m_link; // own static body when there is no Rigidbody2D
};

} // namespace Engine
