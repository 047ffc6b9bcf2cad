#pragma once
// A 3D physics body on its object: dynamic (moved by forces, gravity and contacts) or kinematic
// (moved only by setting its transform; it pushes dynamic bodies but nothing pushes it). Physics
// writes a dynamic body's position and rotation back to the transform after every step; setting
// the transform moves the body. The non-trigger colliders on the same object shape it; without any
// it still has its mass (and the inertia of a unit cube) but touches nothing. Units: metres,
// seconds, kilograms; angular velocity in radians per second.

#include "engine/core/Component.h"
#include "engine/core/Types.h"

namespace Engine {

struct Body3D;

enum class ForceMode { Force, Impulse };

class Rigidbody : public Component {
public:
    ~Rigidbody() override;

    float Mass() const { return m_mass; }
    void SetMass(float mass);
    bool IsKinematic() const { return m_kinematic; }
    void SetIsKinematic(bool kinematic);
    bool UseGravity() const { return m_useGravity; }
    void SetUseGravity(bool use);

    // Force: applied over the next physics step. Impulse: changes the velocity at once.
    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);

    Vec3 Velocity() const;
    void SetVelocity(const Vec3& velocity);
    Vec3 AngularVelocity() const;
    void SetAngularVelocity(const Vec3& radiansPerSecond);
    bool IsSleeping() const;

    void OnEnable() override;
    void OnDisable() override;

    // For the physics world: state kept while there is no body, handed to it when it is made.
    Body3D* GetBody() const { return m_body; }
    void SetBody(Body3D* body) { m_body = body; }
    Vec3 pendingVelocity{0.0f};
    Vec3 pendingAngularVelocity{0.0f};
    Vec3 pendingForce{0.0f};
    Vec3 pendingTorque{0.0f};

private:
    float m_mass = 1.0f;
    bool m_kinematic = false;
    bool m_useGravity = true;
    Body3D* m_body = nullptr; // owned by the world while this is in it
};

} // namespace Engine
