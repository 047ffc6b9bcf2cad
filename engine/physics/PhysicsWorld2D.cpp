/*
 * Runs a Box2D world for one runtime and keeps its bodies and the scene's transforms in agreement.
 * A step pushes changed transforms into the bodies, simulates, writes moved bodies back and only
 * then tells components about new contacts, because Box2D locks its world against changes during a
 * step. Each BodyLink records the last synced pose and transform version, so both directions can
 * skip what has not changed. Point queries sync first, then filter the fixtures by activity, layer
 * and exact shape.
 */
#include "engine/physics/PhysicsWorld2D.h"

#include "engine/core/ComponentCalls.h"
#include "engine/core/PerRuntime.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Box2DMath.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/HierarchyOrder.h"
#include "engine/physics/Rigidbody2D.h"

#include <algorithm>
#include <array>
#include <box2d/box2d.h>

namespace Engine {

using Physics2DMath::FromB2;
using Physics2DMath::ToB2;
using Physics2DMath::ZAngle;

namespace {
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

BodyLink* LinkOf(b2Body* body) {
    return reinterpret_cast<BodyLink*>(body->GetUserData().pointer);
}
Collider2D* ColliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}

// A begin-contact seen during the step, delivered after it. The controls tell whether a collider
// was destroyed (or even reclaimed) by an earlier callback.
struct ContactRecord {
    Collider2D* a = nullptr;
    Collider2D* b = nullptr;
    std::shared_ptr<ObjectControl> ca;
    std::shared_ptr<ObjectControl> cb;
    bool trigger = false;
    int pointCount = 0;
    std::array<Vec2, 2> points{};
    Vec2 normal{0.0f}; // from a towards b
    Vec2 velocityA{0.0f};
    Vec2 velocityB{0.0f};
};

// Only copies data into the list. Calling components from here would let them create or destroy
// bodies while the world is locked.
class ContactCollector : public b2ContactListener {
public:
    std::vector<ContactRecord>* out = nullptr;

    void BeginContact(b2Contact* contact) override {
        Collider2D* a = ColliderOf(contact->GetFixtureA());
        Collider2D* b = ColliderOf(contact->GetFixtureB());
        if (!a || !b)
            return;
        ContactRecord& r = out->emplace_back();
        r.a = a;
        r.b = b;
        // Holding the control objects lets delivery check on a collider without touching the
        // collider's own memory.
        r.ca = a->Control();
        r.cb = b->Control();
        r.trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
        // Read during the step, since the solver may have changed the velocities by the time the
        // contact is delivered.
        r.velocityA = FromB2(contact->GetFixtureA()->GetBody()->GetLinearVelocity());
        r.velocityB = FromB2(contact->GetFixtureB()->GetBody()->GetLinearVelocity());
        // Box2D computes no contact points for sensors, so a trigger record keeps a pointCount of
        // 0.
        if (!r.trigger) {
            b2WorldManifold wm;
            contact->GetWorldManifold(&wm);
            r.pointCount = std::min(contact->GetManifold()->pointCount, 2);
            for (int i = 0; i < r.pointCount; ++i)
                r.points[static_cast<std::size_t>(i)] = FromB2(wm.points[i]);
            r.normal = FromB2(wm.normal);
        }
    }
};

bool Accepts(const Collider2D& c, unsigned mask) {
    const SceneObject* obj = c.GetSceneObject();
    if (c.IsDestroyed() || !c.IsActiveAndEnabled() || !obj || !obj->ActiveInHierarchy())
        return false;
    // Layer 3 with mask 8 gives (8 >> 3) & 1 = 1, a match. The layer must lie in 0..31, as a
    // larger shift is undefined.
    return ((mask >> static_cast<unsigned>(obj->Layer())) & 1u) != 0;
}

int ComponentIndex(const Component& c) {
    const auto& comps = c.GetSceneObject()->Components();
    for (std::size_t i = 0; i < comps.size(); ++i)
        if (comps[i].get() == &c)
            return static_cast<int>(i);
    return -1;
}

// Colliders of one object have no hierarchy order between them, so their place in the component
// list decides.
bool ComesFirst(const Collider2D& a, const Collider2D& b) {
    if (a.GetSceneObject() == b.GetSceneObject())
        return ComponentIndex(a) < ComponentIndex(b);
    return IsBeforeInHierarchy(*a.GetSceneObject(), *b.GetSceneObject());
}

class PointQuery : public b2QueryCallback {
public:
    b2Vec2 point{0.0f, 0.0f};
    unsigned mask = ~0u;
    Collider2D* best = nullptr;
    std::vector<Collider2D*>* all = nullptr;

    // Box2D reports fixtures whose bounding boxes overlap the query box, so TestPoint makes the
    // exact decision. Returning true keeps the query going, which is needed even after a hit: tree
    // order is not hierarchy order, and a later fixture may come first.
    bool ReportFixture(b2Fixture* fixture) override {
        Collider2D* c = ColliderOf(fixture);
        if (!c || !Accepts(*c, mask) || !fixture->TestPoint(point))
            return true;
        if (all)
            all->push_back(c);
        else if (!best || ComesFirst(*c, *best))
            best = c;
        return true;
    }
};

// Turns a transform about world z to a new body angle, keeping any tilt out of the xy plane.
void ApplyZAngle(Transform& t, float angle, float previous) {
    const Quat q = t.Rotation();
    // With no tilt the angle is set outright, so no error builds up over many steps. Otherwise
    // only the difference is applied in front of the old rotation: going from 0.5 to 0.7 turns it
    // by 0.2 about world z.
    if (std::abs(q.x) < 1e-6f && std::abs(q.y) < 1e-6f)
        t.SetRotation(glm::angleAxis(angle, Vec3(0.0f, 0.0f, 1.0f)));
    else
        t.SetRotation(glm::angleAxis(angle - previous, Vec3(0.0f, 0.0f, 1.0f)) * q);
}
} // namespace

SceneObject& BodyLink::Object() const {
    return rigidbody ? *rigidbody->GetSceneObject() : *collider->GetSceneObject();
}

struct PhysicsWorld2D::Impl {
    std::unique_ptr<b2World> world;
    ContactCollector listener;
    std::vector<ContactRecord> contacts;
    std::vector<ContactRecord> delivering;
    // Kept outside the b2World so that NewWorld can give it to the replacement.
    Vec2 gravity{0.0f, -9.81f};
};

PhysicsWorld2D::PhysicsWorld2D(Runtime& runtime) : m_runtime(runtime), m_impl(std::make_unique<Impl>()) {
    m_impl->listener.out = &m_impl->contacts;
    m_impl->contacts.reserve(64);
    m_impl->delivering.reserve(64);
    NewWorld();
    // Registration has to precede the loops below, because Collider2D::Rebuild finds its world
    // through Of.
    PerRuntime<PhysicsWorld2D>::Add(this, m_runtime);
    m_runtime.AddSubsystem(this);
    // Components enabled before the world existed join it now.
    for (Rigidbody2D* rb : m_runtime.FindObjectsOfType<Rigidbody2D>())
        if (rb->IsActiveAndEnabled())
            rb->JoinWorld();
    // Rigidbodies join first so that colliders find their bodies and don't make static ones.
    // Colliders already in the world by now are skipped.
    for (Collider2D* c : m_runtime.FindObjectsOfType<Collider2D>())
        if (c->IsActiveAndEnabled() && !c->InWorld())
            c->Rebuild();
}

PhysicsWorld2D::~PhysicsWorld2D() {
    // Must run while the b2World still exists, as it walks the body list to clear the components'
    // pointers.
    DetachAll();
    m_impl->world.reset();
    PerRuntime<PhysicsWorld2D>::Remove(this);
    m_runtime.RemoveSubsystem(this);
}

PhysicsWorld2D* PhysicsWorld2D::Of(const Runtime& runtime) {
    return PerRuntime<PhysicsWorld2D>::Of(runtime);
}

PhysicsWorld2D* PhysicsWorld2D::Current() {
    return PerRuntime<PhysicsWorld2D>::Current();
}

b2World& PhysicsWorld2D::World() {
    return *m_impl->world;
}

// Replacing the world frees the old one with all its bodies, so DetachAll must have run if there
// was one. Pending contacts are dropped as well, which also ends a delivery in progress.
void PhysicsWorld2D::NewWorld() {
    m_impl->world = std::make_unique<b2World>(ToB2(m_impl->gravity));
    m_impl->world->SetContactListener(&m_impl->listener);
    m_impl->contacts.clear();
    m_impl->delivering.clear();
}

// Clears the pointers from both ends: through the fixtures, for colliders on a rigidbody's body,
// and through the link, for owners whose body has no fixture, such as a collider with a rejected
// shape.
void PhysicsWorld2D::DetachAll() {
    if (!m_impl->world)
        return;
    for (b2Body* b = m_impl->world->GetBodyList(); b; b = b->GetNext()) {
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
            if (Collider2D* c = ColliderOf(f))
                c->Detach();
        BodyLink* link = LinkOf(b);
        if (link->rigidbody)
            link->rigidbody->Detach();
        else if (link->collider)
            link->collider->Detach();
    }
    m_impl->contacts.clear();
    m_impl->delivering.clear();
}

void PhysicsWorld2D::SceneUnloading() {
    DetachAll();
    NewWorld();
}

Vec2 PhysicsWorld2D::Gravity() const {
    return m_impl->gravity;
}

void PhysicsWorld2D::SetGravity(const Vec2& gravity) {
    m_impl->gravity = gravity;
    m_impl->world->SetGravity(ToB2(gravity));
}

int PhysicsWorld2D::BodyCount() const {
    return m_impl->world->GetBodyCount();
}

// The link's rigidbody or collider must be set beforehand, since Object() finds the transform
// through it. The pose, version and scale are recorded so that the next sync sees no change.
void PhysicsWorld2D::CreateBody(BodyLink& link, int box2dType) {
    const Transform& t = link.Object().GetTransform();
    const Vec3 p = t.Position();
    const Vec3 s = t.LossyScale();
    b2BodyDef def;
    def.type = static_cast<b2BodyType>(box2dType);
    def.position = b2Vec2(p.x, p.y);
    def.angle = ZAngle(t.Rotation());
    // The body keeps the link's address, so the link must not move while the body exists.
    def.userData.pointer = reinterpret_cast<uintptr_t>(&link);
    link.body = m_impl->world->CreateBody(&def);
    link.version = t.Version();
    link.position = {p.x, p.y};
    link.angle = def.angle;
    link.scale = {s.x, s.y};
}

// Does nothing for a link without a body, so callers need not check. Colliders forget their
// fixtures first because Box2D destroys those together with the body.
void PhysicsWorld2D::DestroyBody(BodyLink& link) {
    b2Body* body = link.body;
    if (!body)
        return;
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
        if (Collider2D* c = ColliderOf(f))
            c->ForgetFixture();
    link.body = nullptr;
    m_impl->world->DestroyBody(body);
}

void PhysicsWorld2D::RebuildColliders(BodyLink& link) {
    // A collider's own static body carries that collider alone; a rigidbody's may carry every
    // collider on its object.
    if (link.collider) {
        link.collider->Rebuild(true);
        return;
    }
    const auto& comps = link.Object().Components();
    for (std::size_t i = 0; i < comps.size(); ++i)
        if (auto* c = dynamic_cast<Collider2D*>(comps[i].get()))
            if (!c->IsDestroyed())
                c->Rebuild(true);
}

// Copies the transform to the body if its version has moved on, and returns whether it did. The
// version check keeps the call cheap for objects that stand still.
bool PhysicsWorld2D::SyncBody(BodyLink& link) {
    if (!link.body)
        return false;
    const Transform& t = link.Object().GetTransform();
    const std::uint64_t v = t.Version();
    if (v == link.version)
        return false;
    link.version = v;
    const Vec3 p = t.Position();
    const float angle = ZAngle(t.Rotation());
    link.position = {p.x, p.y};
    link.angle = angle;
    link.body->SetTransform(b2Vec2(p.x, p.y), angle);
    // SetTransform does not wake a body, and a sleeping one would otherwise hang where it was put.
    if (link.body->GetType() == b2_dynamicBody)
        link.body->SetAwake(true);
    const Vec3 s = t.LossyScale();
    const Vec2 scale{s.x, s.y};
    // Box2D bodies have no scale; it is built into the fixtures, so a change means new ones.
    if (scale != link.scale) {
        link.scale = scale;
        RebuildColliders(link);
    }
    return true;
}

void PhysicsWorld2D::SyncTransforms() {
    for (b2Body* b = m_impl->world->GetBodyList(); b; b = b->GetNext())
        SyncBody(*LinkOf(b));
}

// Copies simulated poses back to the transforms. Position and angle are compared and written
// separately, so a body that only slides leaves the rotation alone.
void PhysicsWorld2D::WriteBack() {
    for (b2Body* b = m_impl->world->GetBodyList(); b; b = b->GetNext()) {
        // The step doesn't move static bodies, so their transforms stay the authority.
        if (b->GetType() == b2_staticBody || !b->IsAwake())
            continue;
        BodyLink& link = *LinkOf(b);
        const Vec2 p = FromB2(b->GetPosition());
        const float angle = b->GetAngle();
        if (p == link.position && angle == link.angle)
            continue;
        Transform& t = link.Object().GetTransform();
        if (p != link.position) {
            // Box2D knows no depth, so the transform's own z is carried over.
            const float z = t.Position().z;
            t.SetPosition(Vec3(p.x, p.y, z));
        }
        // Needs the previous angle, so link.angle may only be updated afterwards.
        if (angle != link.angle)
            ApplyZAngle(t, angle, link.angle);
        link.position = p;
        link.angle = angle;
        // Taken after the writes; otherwise the next sync would mistake them for an outside change
        // and push the pose back into the body.
        link.version = t.Version();
    }
}

namespace {
// Tells the components of one of the two objects about the contact. Seen from side A with
// velocityA (3, 0) and velocityB (0, 0), relativeVelocity is (-3, 0); side B gets (3, 0).
void DeliverSide(const ContactRecord& r, bool sideA) {
    Collider2D* self = sideA ? r.a : r.b;
    Collider2D* other = sideA ? r.b : r.a;
    const ObjectControl& selfCtl = sideA ? *r.ca : *r.cb;
    const ObjectControl& otherCtl = sideA ? *r.cb : *r.ca;
    // A collider destroyed by an earlier callback receives nothing; one merely destroyed (not yet
    // reclaimed) is still passed to the other side, since the contact did happen.
    if (selfCtl.destroyed || !otherCtl.target)
        return;
    SceneObject* obj = self->GetSceneObject();
    // Held as a shared pointer because a callback may destroy the object while its components are
    // still being called.
    const std::shared_ptr<ObjectControl> objCtl = obj->Control();

    Collision2D collision;
    if (!r.trigger) {
        collision.collider = other;
        collision.otherCollider = self;
        collision.rigidbody = other->AttachedRigidbody();
        collision.relativeVelocity = sideA ? r.velocityB - r.velocityA : r.velocityA - r.velocityB;
        collision.contactCount = r.pointCount;
        // The record's normal runs from a to b, but each side expects one pointing towards itself,
        // so side A gets it reversed.
        const Vec2 normal = sideA ? -r.normal : r.normal;
        for (int i = 0; i < r.pointCount; ++i)
            collision.contacts[static_cast<std::size_t>(i)] = {r.points[static_cast<std::size_t>(i)], normal};
    }
    // The condition ends the calls once this object is destroyed or the other collider is
    // reclaimed, as the reference passed on would then be dead.
    CallComponents(
        *obj, [&] { return !objCtl->destroyed && otherCtl.target; },
        [&](Component& c) {
            if (r.trigger)
                c.OnTriggerEnter2D(*other);
            else
                c.OnCollisionEnter2D(collision);
        });
}
} // namespace

void PhysicsWorld2D::DeliverContacts() {
    auto& delivering = m_impl->delivering;
    // Swapping leaves an empty list for new contacts and reuses both buffers, so the steps need
    // not allocate each time.
    delivering.swap(m_impl->contacts);
    // A callback may load a scene (which clears the list) or destroy objects: re-check every round.
    for (std::size_t i = 0; i < delivering.size(); ++i) {
        // A copy, since a callback that clears the list would destroy a referenced record in the
        // middle of its delivery.
        const ContactRecord r = delivering[i];
        DeliverSide(r, true);
        // The first side's callback may have unloaded the scene, and the second side must then
        // hear nothing.
        if (i >= delivering.size())
            break;
        DeliverSide(r, false);
    }
    delivering.clear();
}

// The order matters: syncing first lets the step start from moved transforms, and writing back
// before delivery lets callbacks see the new poses.
void PhysicsWorld2D::PhysicsStep(float fixedDt) {
    SyncTransforms();
    m_impl->world->Step(fixedDt, kVelocityIterations, kPositionIterations);
    WriteBack();
    DeliverContacts();
}

Collider2D* PhysicsWorld2D::OverlapPoint(const Vec2& point, int layerMask) {
    SyncTransforms();
    PointQuery q;
    q.point = ToB2(point);
    q.mask = static_cast<unsigned>(layerMask);
    b2AABB box;
    // The query box reaches 0.0001 each way to gather candidates only; a shape merely near the
    // point still fails TestPoint.
    box.lowerBound = b2Vec2(point.x - 1e-4f, point.y - 1e-4f);
    box.upperBound = b2Vec2(point.x + 1e-4f, point.y + 1e-4f);
    m_impl->world->QueryAABB(&q, box);
    return q.best;
}

// Appends to out without clearing it, in the order Box2D reports the fixtures, which is not
// hierarchy order.
void PhysicsWorld2D::OverlapPointAll(const Vec2& point, int layerMask, std::vector<Collider2D*>& out) {
    SyncTransforms();
    PointQuery q;
    q.point = ToB2(point);
    q.mask = static_cast<unsigned>(layerMask);
    q.all = &out;
    b2AABB box;
    box.lowerBound = b2Vec2(point.x - 1e-4f, point.y - 1e-4f);
    box.upperBound = b2Vec2(point.x + 1e-4f, point.y + 1e-4f);
    m_impl->world->QueryAABB(&q, box);
}

} // namespace Engine
