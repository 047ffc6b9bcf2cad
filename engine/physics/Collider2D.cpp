/*
 * Keeps a collider's Box2D fixture in step with its shape, scale, trigger flag and enabled state.
 * Changes lead to Rebuild, which removes the old fixture and then makes a new one on the object's
 * Rigidbody2D body or on a static body held by m_link. The fixture's user data points back to the
 * collider and the body's to its BodyLink, which is how an owner is found from a Box2D object. A
 * rejected shape leaves m_fixture null, though the body may remain.
 */
#include "engine/physics/Collider2D.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"

#include <algorithm>
#include <box2d/box2d.h>
#include <cmath>
#include <cstdio>

namespace Engine {

namespace {
// Boxes thinner than this make Box2D's polygon mass computation assert; they are degenerate too.
constexpr float kMinBoxExtent = b2_linearSlop;

bool Finite(const Vec2& v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}
// Negative scales pass: Rebuild takes absolute values for the extents, while the offset keeps the
// sign. An offset of (1, 0) at scale (-2, 1) lands at (-2, 0).
bool ScaleUsable(const Vec2& s) {
    return Finite(s) && s.x != 0.0f && s.y != 0.0f;
}
} // namespace

SceneObject* Collision2D::GetSceneObject() const {
    return collider ? collider->GetSceneObject() : nullptr;
}

void Collider2D::SetIsTrigger(bool trigger) {
    // An equal value must not rebuild: a new fixture begins its contacts anew, so the enter
    // callbacks would come again.
    if (m_isTrigger == trigger)
        return;
    m_isTrigger = trigger;
    ShapeChanged();
}

void Collider2D::SetOffset(const Vec2& offset) {
    m_offset = offset;
    ShapeChanged();
}

// Clears m_rejected so that a new bad shape is reported again. While disabled nothing is built;
// OnEnable does it later.
void Collider2D::ShapeChanged() {
    m_rejected = false;
    if (IsActiveAndEnabled())
        Rebuild();
}

void Collider2D::OnEnable() {
    m_rejected = false;
    Rebuild();
}

void Collider2D::OnDisable() {
    // The fixture may sit on a Rigidbody2D's body, which has to survive, so it is removed by
    // itself before the collider's own body, if there is one, goes.
    DestroyFixture();
    if (m_link.body)
        if (PhysicsWorld2D* world = PhysicsWorld2D::Of(GetRuntime()))
            world->DestroyBody(m_link);
}

// Makes no Box2D calls: the world frees its bodies and fixtures itself, and pointers kept here
// would dangle.
void Collider2D::Detach() {
    m_fixture = nullptr;
    m_link.body = nullptr;
}

Rigidbody2D* Collider2D::AttachedRigidbody() const {
    if (!m_fixture)
        return nullptr;
    const auto* link = reinterpret_cast<const BodyLink*>(m_fixture->GetBody()->GetUserData().pointer);
    return link ? link->rigidbody : nullptr;
}

bool Collider2D::OverlapPoint(const Vec2& point) const {
    if (!m_fixture)
        return false;
    auto* link = reinterpret_cast<BodyLink*>(m_fixture->GetBody()->GetUserData().pointer);
    // Syncs just this collider's body, so a transform changed since the last step counts without
    // walking the whole world.
    if (PhysicsWorld2D* world = PhysicsWorld2D::Of(GetRuntime()); world && link)
        world->SyncBody(*link);
    // The sync may have rebuilt the fixture.
    return m_fixture && m_fixture->TestPoint(b2Vec2(point.x, point.y));
}

void Collider2D::DestroyFixture() {
    if (!m_fixture)
        return;
    // The body is fetched first because the fixture is gone after the next call. Box2D recomputes
    // the body's mass when a fixture leaves, hence ApplyMass at the end.
    b2Body* body = m_fixture->GetBody();
    body->DestroyFixture(m_fixture);
    m_fixture = nullptr;
    const auto* link = reinterpret_cast<const BodyLink*>(body->GetUserData().pointer);
    if (link && link->rigidbody)
        link->rigidbody->ApplyMass();
}

std::string Collider2D::DescribeRejection(const ShapeDesc& desc, const Vec2& scale) const {
    char buf[160];
    if (desc.circle)
        std::snprintf(buf, sizeof buf, "radius %g at scale %g x %g", static_cast<double>(desc.radius),
                      static_cast<double>(scale.x), static_cast<double>(scale.y));
    else
        std::snprintf(buf, sizeof buf, "size %g x %g at scale %g x %g", static_cast<double>(desc.size.x),
                      static_cast<double>(desc.size.y), static_cast<double>(scale.x),
                      static_cast<double>(scale.y));
    return std::string(TypeName()) + " on '" + Name() + "' has a degenerate shape (" + buf +
           "); no collider was made";
}

void Collider2D::Rebuild(bool shapeUnchanged) {
    // Comes before every early return, so a collider that is unwanted, worldless or rejected is
    // left without a fixture.
    DestroyFixture();
    SceneObject* obj = GetSceneObject();
    const bool wanted = !IsDestroyed() && IsActiveAndEnabled() && obj && obj->ActiveInHierarchy();
    PhysicsWorld2D* world = obj ? PhysicsWorld2D::Of(GetRuntime()) : nullptr;
    if (!world) {
        if (wanted && !m_warnedNoWorld) {
            m_warnedNoWorld = true;
            Log::Warning(std::string(TypeName()) + " on '" + Name() +
                             "' takes no part in physics: its runtime has no PhysicsWorld2D",
                         this);
        }
        return;
    }
    if (!wanted) {
        world->DestroyBody(m_link);
        return;
    }

    Rigidbody2D* rb = nullptr;
    for (const auto& c : obj->Components())
        if (auto* r = dynamic_cast<Rigidbody2D*>(c.get()))
            if (!r->IsDestroyed() && r->IsActiveAndEnabled() && r->Link().body) {
                // The first usable Rigidbody2D wins. It must already have a body, so one that has
                // not joined the world yet is passed over.
                rb = r;
                break;
            }
    if (rb) {
        // With a Rigidbody2D present the collider's own static body is dropped, or the object
        // would have two bodies.
        world->DestroyBody(m_link);
    } else if (!m_link.body) {
        // Kept even when the shape is rejected, so that a later scale change is still seen.
        m_link.collider = this;
        world->CreateBody(m_link, b2_staticBody);
    }
    b2Body* body = rb ? rb->Link().body : m_link.body;

    const Vec3 s3 = GetTransform().LossyScale();
    const Vec2 scale{s3.x, s3.y};
    const ShapeDesc desc = Shape();
    const Vec2 offset = m_offset * scale;
    b2PolygonShape box;
    b2CircleShape circle;
    bool ok = ScaleUsable(scale) && Finite(offset);
    if (ok && desc.circle) {
        // A circle can't become an ellipse, so the larger scale counts: radius 0.5 at scale (2,
        // -3) gives 1.5.
        const float r = desc.radius * std::max(std::abs(scale.x), std::abs(scale.y));
        ok = std::isfinite(desc.radius) && desc.radius > 0.0f && std::isfinite(r) && r > 0.0f;
        circle.m_radius = r;
        circle.m_p = b2Vec2(offset.x, offset.y);
    } else if (ok) {
        // Size 2 x 1 at scale (-1.5, 2) gives an extent of 3 x 2, and SetAsBox then takes the
        // halves, 1.5 and 1.
        const Vec2 extent = desc.size * Vec2(std::abs(scale.x), std::abs(scale.y));
        ok = Finite(desc.size) && desc.size.x > 0.0f && desc.size.y > 0.0f && Finite(extent) &&
             extent.x >= kMinBoxExtent && extent.y >= kMinBoxExtent;
        if (ok)
            box.SetAsBox(extent.x * 0.5f, extent.y * 0.5f, b2Vec2(offset.x, offset.y), 0.0f);
    }
    if (!ok) {
        // A scale change that leaves an already reported shape degenerate stays quiet; any other
        // rejection is logged.
        if (!(shapeUnchanged && m_rejected))
            Log::Error(DescribeRejection(desc, scale), this);
        m_rejected = true;
        return;
    }
    m_rejected = false;

    b2FixtureDef def;
    def.shape = desc.circle ? static_cast<const b2Shape*>(&circle) : static_cast<const b2Shape*>(&box);
    def.density = 1.0f;
    def.isSensor = m_isTrigger;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    // CreateFixture clones the shape, so the local box and circle may go out of scope.
    m_fixture = body->CreateFixture(&def);
    if (rb)
        rb->ApplyMass();
}

} // namespace Engine
