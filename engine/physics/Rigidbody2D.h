#pragma once
// A 2D physics body on its object: dynamic (moved by forces and gravity), kinematic (moved by its
// velocity only) or static. Physics writes the body's position and z rotation back to the transform
// after every step; setting the transform moves the body. Colliders on the same object shape it.
// Mass is the body's own setting (1 by default) whatever its colliders are; a dynamic body with no
// collider still has mass 1 and the rotational inertia of a unit square of that mass, so torques
// turn it. Units: metres, seconds, radians for torques; angular velocity reads in degrees per second.

#include "engine/core/Component.h"
#include "engine/core/Types.h"
#include "engine/physics/BodyLink.h"

namespace Engine {

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };

class Rigidbody2D : public Component {
public:
    RigidbodyType2D BodyType() const { return m_type; }
    void SetBodyType(RigidbodyType2D type);

    // Force: applied over the next physics step. Impulse: changes the velocity at once.
    void AddForce(const Vec2& force, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    Vec2 Velocity() const;
    void SetVelocity(const Vec2& velocity);
    float AngularVelocity() const; // degrees per second, counter-clockwise
    void SetAngularVelocity(float degreesPerSecond);
    float GravityScale() const { return m_gravityScale; }
    void SetGravityScale(float scale);
    float Mass() const { return m_mass; }
    void SetMass(float mass);
    // Rotational inertia about the centre of mass (0 for bodies that are not dynamic).
    float Inertia() const;

    // The body's world position and z rotation in degrees, up to date with the transform.
    Vec2 Position() const;
    float Rotation() const;
    bool IsAwake() const;

    void OnEnable() override;
    void OnDisable() override;

    // For the physics world: makes the body if there is none; forgets it (the world is going away);
    // sets the mass data after the colliders changed.
    void JoinWorld();
    void Detach() { m_link.body = nullptr; }
    void ApplyMass();
    BodyLink& Link() { return m_link; }

private:
    RigidbodyType2D m_type = RigidbodyType2D::Dynamic;
    float m_mass = 1.0f;
    float m_gravityScale = 1.0f;
    // Used while there is no body (before it is enabled or without a world) and given to it on creation.
    Vec2 m_velocity{0.0f};
    float m_angularVelocity = 0.0f; // radians per second
    Vec2 m_pendingForce{0.0f};
    float m_pendingTorque = 0.0f;
    bool m_warnedNoWorld = false;
    BodyLink m_link;
};

} // namespace Engine
