#pragma once
// Base of the 3D colliders (BoxCollider, SphereCollider, CapsuleCollider). A collider takes part in
// the 3D world while it is enabled and its object is active: as part of the Rigidbody on its own
// object when there is one (unless it is a trigger), otherwise as a static collider of its own.
// The object's world scale applies to the shape; its layer decides what it collides with
// (PhysicsWorld3D::IgnoreLayerCollision) and which ray casts see it. Degenerate shapes (zero,
// negative or non-finite sizes, or a zero scale) never reach Bullet: they are reported once with
// Log::Error and the collider stays out of the world until it is fixed.

#include "engine/core/Component.h"
#include "engine/core/Types.h"

#include <string>

class btCollisionShape;

namespace Engine {

class Rigidbody;
struct Body3D;

class Collider : public Component {
public:
    ~Collider() override;

    bool IsTrigger() const { return m_isTrigger; }
    void SetIsTrigger(bool trigger);
    // Centre of the shape in the object's local space (scaled with the object).
    Vec3 Center() const { return m_center; }
    void SetCenter(const Vec3& center);

    // The enabled Rigidbody of this object that moves this collider, or null.
    Rigidbody* AttachedRigidbody() const;
    // True while the collider takes part in physics (enabled, active, shape accepted, world present).
    bool InWorld() const { return m_inWorld; }

    void OnEnable() override;
    void OnDisable() override;

    // For the physics world.
    struct ShapeDesc {
        enum class Kind { Box, Sphere, Capsule } kind = Kind::Box;
        Vec3 size{1.0f};
        float radius = 0.5f;
        float height = 2.0f;
        int direction = 1; // capsule axis: 0 x, 1 y, 2 z
    };
    virtual ShapeDesc Shape() const = 0;
    virtual const char* TypeName() const = 0;
    // A new Bullet shape for the given world scale, or null (reported once) when degenerate.
    btCollisionShape* MakeShape(const Vec3& scale);
    void SetInWorld(bool in) { m_inWorld = in; }
    // Forgets the rejection, so that the next MakeShape reports again.
    void ClearRejection() { m_rejected = false; }
    Body3D* OwnBody() const { return m_own; }
    void SetOwnBody(Body3D* body) { m_own = body; }

protected:
    void ShapeChanged();

private:
    std::string Describe(const ShapeDesc& d, const Vec3& scale) const;

    Vec3 m_center{0.0f};
    bool m_isTrigger = false;
    bool m_inWorld = false;
    bool m_rejected = false; // the current shape was reported as degenerate
    Body3D* m_own = nullptr; // own collision object when static or a trigger (the world owns it)
};

// An axis-aligned box in the object's local space: size (before the object's scale) around the centre.
class BoxCollider : public Collider {
public:
    Vec3 Size() const { return m_size; }
    void SetSize(const Vec3& size) {
        m_size = size;
        ShapeChanged();
    }
    ShapeDesc Shape() const override { return {ShapeDesc::Kind::Box, m_size, 0.0f, 0.0f, 1}; }
    const char* TypeName() const override { return "BoxCollider"; }

private:
    Vec3 m_size{1.0f};
};

// A sphere; the largest of the object's scale factors scales the radius.
class SphereCollider : public Collider {
public:
    float Radius() const { return m_radius; }
    void SetRadius(float radius) {
        m_radius = radius;
        ShapeChanged();
    }
    ShapeDesc Shape() const override { return {ShapeDesc::Kind::Sphere, Vec3(0.0f), m_radius, 0.0f, 1}; }
    const char* TypeName() const override { return "SphereCollider"; }

private:
    float m_radius = 0.5f;
};

// A capsule along one local axis: `height` is the whole length, caps included (at least 2 × radius).
class CapsuleCollider : public Collider {
public:
    float Radius() const { return m_radius; }
    void SetRadius(float radius) {
        m_radius = radius;
        ShapeChanged();
    }
    float Height() const { return m_height; }
    void SetHeight(float height) {
        m_height = height;
        ShapeChanged();
    }
    int Direction() const { return m_direction; }
    void SetDirection(int axis) {
        m_direction = axis < 0 || axis > 2 ? 1 : axis;
        ShapeChanged();
    }
    ShapeDesc Shape() const override {
        return {ShapeDesc::Kind::Capsule, Vec3(0.0f), m_radius, m_height, m_direction};
    }
    const char* TypeName() const override { return "CapsuleCollider"; }

private:
    float m_radius = 0.5f;
    float m_height = 2.0f;
    int m_direction = 1;
};

} // namespace Engine
