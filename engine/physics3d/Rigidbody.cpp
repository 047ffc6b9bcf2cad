/*
 * Holds one object's mass, flags and motion and passes them to the runtime's 3D world if it has
 * one. While a Bullet body exists, forces and velocities go straight to it; otherwise they gather
 * in the pending fields, which the velocity getters then read. A changed setting is stored before
 * ApplySettings is called, as the world is handed only this component.
 */
#include "engine/physics3d/Rigidbody.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics3d/Body3D.h"
#include "engine/physics3d/PhysicsWorld3D.h"

#include <cmath>

namespace Engine {

namespace {
constexpr float kMinMass = 1e-4f;

PhysicsWorld3D* WorldOf(const Component& c) {
    return PhysicsWorld3D::Of(c.GetRuntime());
}
} // namespace

Rigidbody::~Rigidbody() = default;

void Rigidbody::OnEnable() {
    if (PhysicsWorld3D* world = WorldOf(*this))
        world->Refresh(*this);
    else
        Log::Warning("Rigidbody on '" + Name() +
                         "' takes no part in physics: its runtime has no PhysicsWorld3D",
                     this);
}

void Rigidbody::OnDisable() {
    if (PhysicsWorld3D* world = WorldOf(*this))
        world->Remove(*this);
}

void Rigidbody::SetMass(float mass) {
    // NaN, infinity, zero and negative values all become kMinMass. This keeps the divisions by
    // m_mass finite, and Bullet would take a mass of zero as static.
    m_mass = std::isfinite(mass) && mass > kMinMass ? mass : kMinMass;
    if (PhysicsWorld3D* world = WorldOf(*this))
        world->ApplySettings(*this);
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (m_kinematic == kinematic)
        return;
    m_kinematic = kinematic;
    if (PhysicsWorld3D* world = WorldOf(*this))
        world->ApplySettings(*this);
}

void Rigidbody::SetUseGravity(bool use) {
    if (m_useGravity == use)
        return;
    m_useGravity = use;
    if (PhysicsWorld3D* world = WorldOf(*this))
        world->ApplySettings(*this);
}

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
    // The force is dropped, not kept for a later switch to dynamic.
    if (m_kinematic)
        return;
    if (btRigidBody* b = m_body ? m_body->Rigid() : nullptr) {
        // Bullet does not move a sleeping body, so it is woken first.
        b->activate(true);
        if (mode == ForceMode::Impulse)
            b->applyCentralImpulse(ToBt(force));
        else
            b->applyCentralForce(ToBt(force));
        return;
    }
    // An impulse is turned into velocity with the mass of this moment: 10 at mass 2 adds 5 m/s. A
    // later SetMass does not rescale it.
    if (mode == ForceMode::Impulse)
        pendingVelocity += force / m_mass;
    else
        pendingForce += force;
}

void Rigidbody::AddTorque(const Vec3& torque, ForceMode mode) {
    if (m_kinematic)
        return;
    if (btRigidBody* b = m_body ? m_body->Rigid() : nullptr) {
        b->activate(true);
        if (mode == ForceMode::Impulse)
            b->applyTorqueImpulse(ToBt(torque));
        else
            b->applyTorque(ToBt(torque));
        return;
    }
    // At mass 3 the inertia is 0.5, so an angular impulse of 2 adds 4 rad/s.
    if (mode == ForceMode::Impulse)
        pendingAngularVelocity += torque / (m_mass / 6.0f); // a unit cube's inertia
    else
        pendingTorque += torque;
}

Vec3 Rigidbody::Velocity() const {
    const btRigidBody* b = m_body ? m_body->Rigid() : nullptr;
    return b ? FromBt(b->getLinearVelocity()) : pendingVelocity;
}

void Rigidbody::SetVelocity(const Vec3& v) {
    if (btRigidBody* b = m_body ? m_body->Rigid() : nullptr) {
        b->setLinearVelocity(ToBt(v));
        b->activate(true);
    } else {
        pendingVelocity = v;
    }
}

Vec3 Rigidbody::AngularVelocity() const {
    const btRigidBody* b = m_body ? m_body->Rigid() : nullptr;
    return b ? FromBt(b->getAngularVelocity()) : pendingAngularVelocity;
}

void Rigidbody::SetAngularVelocity(const Vec3& w) {
    if (btRigidBody* b = m_body ? m_body->Rigid() : nullptr) {
        b->setAngularVelocity(ToBt(w));
        b->activate(true);
    } else {
        pendingAngularVelocity = w;
    }
}

bool Rigidbody::IsSleeping() const {
    const btRigidBody* b = m_body ? m_body->Rigid() : nullptr;
    // Without a Bullet body this is true, even for a kinematic one; with a body, a kinematic one
    // never counts as sleeping.
    return !b || (!m_kinematic && !b->isActive());
}

} // namespace Engine
