/*
 * Keeps one Box2D body matched to a component's settings. While there is no body, velocities,
 * forces and torques wait in fields; JoinWorld hands them over once the component is enabled in a
 * runtime that has a PhysicsWorld2D. From then on velocity calls go straight to the body, and
 * ApplyMass puts the component's own mass back after a shape or type change. OnDisable destroys
 * the body and clears the stored velocities.
 */
#include "engine/physics/Rigidbody2D.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Box2DMath.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld2D.h"

#include <box2d/box2d.h>
#include <glm/gtc/constants.hpp>

namespace Engine {

using Physics2DMath::FromB2;

namespace {
// Impulses are divided by the mass while there is no body, so the mass has to stay above zero.
constexpr float kMinMass = 1e-4f;

b2BodyType ToB2(RigidbodyType2D t) {
    switch (t) {
    case RigidbodyType2D::Dynamic:
        return b2_dynamicBody;
    case RigidbodyType2D::Kinematic:
        return b2_kinematicBody;
    case RigidbodyType2D::Static:
        return b2_staticBody;
    }
    // Reached only by a value outside the enum.
    return b2_dynamicBody;
}

// A unit square of this mass: what a body without colliders turns like.
float DefaultInertia(float mass) {
    // A w by h rectangle has inertia m(w² + h²) / 12, so a unit square has m / 6: mass 3 gives
    // 0.5.
    return mass / 6.0f;
}

float Degrees(float radians) {
    return radians * 180.0f / glm::pi<float>();
}
float Radians(float degrees) {
    return degrees * glm::pi<float>() / 180.0f;
}
} // namespace

void Rigidbody2D::OnEnable() {
    JoinWorld();
}

// Does nothing when a body exists, so OnEnable and the world may both call it in either order.
void Rigidbody2D::JoinWorld() {
    if (m_link.body)
        return;
    PhysicsWorld2D* world = PhysicsWorld2D::Of(GetRuntime());
    if (!world) {
        if (!m_warnedNoWorld) {
            m_warnedNoWorld = true;
            Log::Warning("Rigidbody2D on '" + Name() +
                             "' takes no part in physics: its runtime has no PhysicsWorld2D",
                         this);
        }
        return;
    }
    // The world places the body by the link's object, so the link must name its owner first.
    m_link.rigidbody = this;
    world->CreateBody(m_link, ToB2(m_type));
    b2Body* body = m_link.body;
    body->SetGravityScale(m_gravityScale);
    PhysicsWorld2D::RebuildColliders(m_link); // the object's colliders move onto this body
    // Needs the fixtures RebuildColliders has just made. The velocities follow it because Box2D
    // changes the linear velocity of a turning body when its centre of mass moves.
    ApplyMass();
    body->SetLinearVelocity(Physics2DMath::ToB2(m_velocity));
    body->SetAngularVelocity(m_angularVelocity);
    if (m_pendingForce != Vec2(0.0f))
        body->ApplyForceToCenter(Physics2DMath::ToB2(m_pendingForce), true);
    if (m_pendingTorque != 0.0f)
        body->ApplyTorque(m_pendingTorque, true);
    // Cleared so that the next body does not receive the same push again.
    m_pendingForce = Vec2(0.0f);
    m_pendingTorque = 0.0f;
}

void Rigidbody2D::OnDisable() {
    if (!m_link.body)
        return;
    if (PhysicsWorld2D* world = PhysicsWorld2D::Of(GetRuntime()))
        world->DestroyBody(m_link);
    // A body enabled again (a pooled object, say) starts at rest.
    m_velocity = Vec2(0.0f);
    m_angularVelocity = 0.0f;
    // Colliders still enabled fall back to static bodies of their own.
    const auto& comps = GetSceneObject()->Components();
    for (std::size_t i = 0; i < comps.size(); ++i)
        if (auto* c = dynamic_cast<Collider2D*>(comps[i].get()))
            if (!c->IsDestroyed() && c->IsActiveAndEnabled())
                c->Rebuild(true);
}

// Scales what the fixtures weigh to m_mass. Example: one fixture of mass 2 at (3, 0) with inertia
// 20 about the origin has 20 - 2 * 9 = 2 about its centre. For m_mass 4 that becomes 2 * (4 / 2) =
// 4, and moved back to the origin 4 + 4 * 9 = 40.
void Rigidbody2D::ApplyMass() {
    b2Body* body = m_link.body;
    if (!body || body->GetType() != b2_dynamicBody)
        return;
    // The colliders give the centre of mass and the shape of the inertia; the mass is our own.
    float shapeMass = 0.0f;
    b2Vec2 center(0.0f, 0.0f);
    float inertia = 0.0f; // about the body origin
    for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
        // Sensors only detect overlaps, so they add no weight and do not shift the centre.
        if (f->IsSensor())
            continue;
        b2MassData md;
        f->GetMassData(&md);
        shapeMass += md.mass;
        center += md.mass * md.center;
        inertia += md.I;
    }
    b2MassData out;
    out.mass = m_mass;
    if (shapeMass > 0.0f) {
        center *= 1.0f / shapeMass;
        const float aboutCenter = inertia - shapeMass * b2Dot(center, center);
        out.center = center;
        out.I = aboutCenter * (m_mass / shapeMass) + m_mass * b2Dot(center, center);
    } else {
        // Without any shape mass there is nothing to scale, and dividing by shapeMass would fail.
        out.center = b2Vec2(0.0f, 0.0f);
        out.I = DefaultInertia(m_mass);
    }
    body->SetMassData(&out);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    m_type = type;
    if (!m_link.body)
        return;
    m_link.body->SetType(ToB2(type));
    // SetType makes Box2D recompute the mass from the fixtures' densities, which would replace our
    // own.
    ApplyMass();
}

void Rigidbody2D::AddForce(const Vec2& force, ForceMode2D mode) {
    if (b2Body* body = m_link.body) {
        if (mode == ForceMode2D::Impulse)
            body->ApplyLinearImpulseToCenter(Physics2DMath::ToB2(force), true);
        else
            body->ApplyForceToCenter(Physics2DMath::ToB2(force), true);
        return;
    }
    if (m_type != RigidbodyType2D::Dynamic)
        return;
    // Without a body an impulse becomes velocity at once: 6 on mass 2 adds 3 m/s. Forces add up
    // until JoinWorld applies them.
    if (mode == ForceMode2D::Impulse)
        m_velocity += force / m_mass;
    else
        m_pendingForce += force;
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (b2Body* body = m_link.body) {
        if (mode == ForceMode2D::Impulse)
            body->ApplyAngularImpulse(torque, true);
        else
            body->ApplyTorque(torque, true);
        return;
    }
    if (m_type != RigidbodyType2D::Dynamic)
        return;
    // The colliders' inertia is not known before there is a body, so the unit square stands in: 1
    // on mass 3 adds 1 / 0.5 = 2 rad/s.
    if (mode == ForceMode2D::Impulse)
        m_angularVelocity += torque / DefaultInertia(m_mass);
    else
        m_pendingTorque += torque;
}

Vec2 Rigidbody2D::Velocity() const {
    return m_link.body ? FromB2(m_link.body->GetLinearVelocity()) : m_velocity;
}

void Rigidbody2D::SetVelocity(const Vec2& velocity) {
    if (m_link.body)
        m_link.body->SetLinearVelocity(Physics2DMath::ToB2(velocity));
    else
        m_velocity = velocity;
}

float Rigidbody2D::AngularVelocity() const {
    return Degrees(m_link.body ? m_link.body->GetAngularVelocity() : m_angularVelocity);
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (m_link.body)
        m_link.body->SetAngularVelocity(Radians(degreesPerSecond));
    else
        m_angularVelocity = Radians(degreesPerSecond);
}

void Rigidbody2D::SetGravityScale(float scale) {
    m_gravityScale = scale;
    if (m_link.body)
        m_link.body->SetGravityScale(scale);
}

void Rigidbody2D::SetMass(float mass) {
    // Zero, negative and NaN masses all fail the comparison and become kMinMass.
    m_mass = mass > kMinMass ? mass : kMinMass;
    ApplyMass();
}

float Rigidbody2D::Inertia() const {
    if (!m_link.body)
        return m_type == RigidbodyType2D::Dynamic ? DefaultInertia(m_mass) : 0.0f;
    b2MassData md;
    m_link.body->GetMassData(&md);
    // Box2D reports inertia about the body origin; taking off m * d² moves it to the centre of
    // mass. With the numbers in ApplyMass: 40 - 4 * 9 = 4.
    return md.I - md.mass * b2Dot(md.center, md.center);
}

Vec2 Rigidbody2D::Position() const {
    if (!m_link.body) {
        const Vec3 p = GetTransform().Position();
        return {p.x, p.y};
    }
    // A transform set since the last step has not reached the body yet. SyncBody writes to the
    // link, hence the const_cast in a const getter.
    if (PhysicsWorld2D* world = PhysicsWorld2D::Of(GetRuntime()))
        world->SyncBody(const_cast<BodyLink&>(m_link));
    return FromB2(m_link.body->GetPosition());
}

float Rigidbody2D::Rotation() const {
    if (!m_link.body)
        return Degrees(Physics2DMath::ZAngle(GetTransform().Rotation()));
    if (PhysicsWorld2D* world = PhysicsWorld2D::Of(GetRuntime()))
        world->SyncBody(const_cast<BodyLink&>(m_link));
    return Degrees(m_link.body->GetAngle());
}

bool Rigidbody2D::IsAwake() const {
    return m_link.body && m_link.body->IsAwake();
}

} // namespace Engine
