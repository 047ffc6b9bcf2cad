/*
 * Runs a Bullet world for one runtime and keeps it matched to the scene's components. Refresh
 * turns a rigidbody with its solid colliders, or a static or trigger collider, into a Body3D; a
 * change of shape, scale or settings discards that Body3D and builds a new one. The body list owns
 * them, while components and Bullet hold plain pointers, so a removal clears the components'
 * pointers first. A step copies changed transforms in, simulates, writes awake dynamic bodies
 * back, then collects and delivers contacts. Ray casts sync transforms the same way before they
 * look.
 */
#include "engine/physics3d/PhysicsWorld3D.h"

#include "engine/core/Log.h"
#include "engine/core/PerRuntime.h"
#include "engine/core/Runtime.h"
#include "engine/physics3d/Collider.h"
#include "engine/physics3d/Rigidbody.h"
#include "engine/physics3d/World3DImpl.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

bool Finite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Both Refresh functions store the Body3D as the user pointer. It stays valid when the body list
// grows, because the list moves only the unique_ptr and not the Body3D.
Body3D* BodyOf(const btCollisionObject* o) {
    return static_cast<Body3D*>(o->getUserPointer());
}

// A disabled or destroyed Rigidbody counts as none, so the colliders beside it are treated as
// static. Of several enabled ones the first in component order is returned.
Rigidbody* ActiveRigidbody(const SceneObject& obj) {
    for (const auto& c : obj.Components())
        if (auto* rb = dynamic_cast<Rigidbody*>(c.get()))
            if (!rb->IsDestroyed() && rb->IsActiveAndEnabled())
                return rb;
    return nullptr;
}

bool Participates(const Collider& c) {
    const SceneObject* obj = c.GetSceneObject();
    return !c.IsDestroyed() && c.IsActiveAndEnabled() && obj && obj->ActiveInHierarchy();
}

// The world transform of a collider's own object: its object's pose, moved by the scaled centre.
btTransform ColliderPose(const Collider& c) {
    // Example: object at (10, 0, 0), scale 2, turned 90 degrees about y, centre (1, 0, 0). The
    // scaled centre (2, 0, 0) turns to (0, 0, -2), so the collider sits at (10, 0, -2).
    const Transform& t = c.GetTransform();
    const Quat q = glm::normalize(t.Rotation());
    const Vec3 p = t.Position() + q * (c.Center() * t.LossyScale());
    return btTransform(ToBt(q), ToBt(p));
}

// A rigidbody's pose leaves out collider centres: they are offsets inside its compound shape, so
// the body origin stays the object's position and can be written back unchanged.
btTransform ObjectPose(const Transform& t) {
    return btTransform(ToBt(glm::normalize(t.Rotation())), ToBt(t.Position()));
}

// A quaternion of almost no length is refused too, since normalizing it would divide by about
// zero.
bool PoseUsable(const Transform& t) {
    const Quat q = t.Rotation();
    return Finite(t.Position()) && Finite(Vec3(q.x, q.y, q.z)) && std::isfinite(q.w) &&
           glm::length(Vec4(q.x, q.y, q.z, q.w)) > 1e-6f;
}

} // namespace

// Needs one of the two owners to be set; each Refresh sets exactly one when it makes a Body3D.
SceneObject& Body3D::Object() const {
    return rigidbody ? *rigidbody->GetSceneObject() : *collider->GetSceneObject();
}

PhysicsWorld3D::PhysicsWorld3D(Runtime& runtime) : m_runtime(runtime), m_impl(std::make_unique<Impl>()) {
    Impl& d = *m_impl;
    // Pools for 512 touching pairs instead of Bullet's 4096 (3.6 MB, mostly unused by a 2D game);
    // more pairs than that are allocated one by one.
    btDefaultCollisionConstructionInfo pools;
    pools.m_defaultMaxPersistentManifoldPoolSize = 512;
    pools.m_defaultMaxCollisionAlgorithmPoolSize = 512;
    // Each part keeps plain pointers to those made before it, so the world comes last here and is
    // the first to go in the destructor.
    d.config = std::make_unique<btDefaultCollisionConfiguration>(pools);
    d.dispatcher = std::make_unique<btCollisionDispatcher>(d.config.get());
    d.broadphase = std::make_unique<btDbvtBroadphase>();
    d.solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    d.world = std::make_unique<btDiscreteDynamicsWorld>(d.dispatcher.get(), d.broadphase.get(),
                                                        d.solver.get(), d.config.get());
    d.world->setGravity(ToBt(d.gravity));
    // All bits set: every layer collides with every other until IgnoreLayerCollision clears some.
    d.layerMasks.fill(~0u);
    d.previous.reserve(64);
    d.current.reserve(64);
    d.previousKeys.reserve(64);
    d.currentKeys.reserve(64);
    d.events.reserve(128);
    PerRuntime<PhysicsWorld3D>::Add(this, m_runtime);
    m_runtime.AddSubsystem(this);
    // Bodies without colliders get their Bullet object only in this loop. The loop over colliders
    // then adds static colliders and triggers.
    for (Rigidbody* rb : m_runtime.FindObjectsOfType<Rigidbody>())
        if (rb->IsActiveAndEnabled())
            Refresh(*rb);
    for (Collider* c : m_runtime.FindObjectsOfType<Collider>())
        if (c->IsActiveAndEnabled())
            Refresh(*c);
}

PhysicsWorld3D::~PhysicsWorld3D() {
    // Takes the objects out of the world and clears the components' pointers while both still
    // exist; components may outlive this world.
    SceneUnloading();
    m_impl->world.reset();
    PerRuntime<PhysicsWorld3D>::Remove(this);
    m_runtime.RemoveSubsystem(this);
}

PhysicsWorld3D* PhysicsWorld3D::Of(const Runtime& runtime) {
    return PerRuntime<PhysicsWorld3D>::Of(runtime);
}

PhysicsWorld3D* PhysicsWorld3D::Current() {
    return PerRuntime<PhysicsWorld3D>::Current();
}

void PhysicsWorld3D::SceneUnloading() {
    Impl& d = *m_impl;
    for (auto& body : d.bodies) {
        // The Bullet world refers to the object by plain pointer, so it must leave before
        // d.bodies.clear() frees it.
        d.RemoveFromWorld(*body);
        if (body->rigidbody)
            body->rigidbody->SetBody(nullptr);
        if (body->collider)
            body->collider->SetOwnBody(nullptr);
        for (Collider* c : body->colliders)
            c->SetInWorld(false);
    }
    d.bodies.clear();
    d.previous.clear();
    d.previousKeys.clear();
    d.current.clear();
    d.events.clear();
}

Vec3 PhysicsWorld3D::Gravity() const {
    return m_impl->gravity;
}

void PhysicsWorld3D::SetGravity(const Vec3& gravity) {
    m_impl->gravity = gravity;
    m_impl->world->setGravity(ToBt(gravity));
    // Each Bullet body keeps its own gravity, and the world's setGravity passes the new one only
    // to bodies that are awake. This loop reaches sleeping ones too and wakes them, so that a
    // resting body reacts to the change.
    for (auto& b : m_impl->bodies)
        if (btRigidBody* rb = b->Rigid()) {
            if (b->rigidbody->UseGravity())
                rb->setGravity(ToBt(gravity));
            rb->activate(true);
        }
}

void PhysicsWorld3D::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31)
        return;
    Impl& d = *m_impl;
    // Both rows are changed to keep the table symmetric, which lets GetIgnoreLayerCollision read
    // just one. For layers 1 and 3, b1 is 2 and b2 is 8: row 1 loses bit 8 and row 3 loses bit 2.
    const unsigned b1 = 1u << static_cast<unsigned>(layer1), b2 = 1u << static_cast<unsigned>(layer2);
    if (ignore) {
        d.layerMasks[static_cast<std::size_t>(layer1)] &= ~b2;
        d.layerMasks[static_cast<std::size_t>(layer2)] &= ~b1;
    } else {
        d.layerMasks[static_cast<std::size_t>(layer1)] |= b2;
        d.layerMasks[static_cast<std::size_t>(layer2)] |= b1;
    }
    // Filters are read when an object enters the broadphase: put every object in again.
    for (auto& b : d.bodies) {
        d.RemoveFromWorld(*b);
        d.AddToWorld(*b);
    }
}

bool PhysicsWorld3D::GetIgnoreLayerCollision(int layer1, int layer2) const {
    if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31)
        return false;
    return (m_impl->layerMasks[static_cast<std::size_t>(layer1)] & (1u << static_cast<unsigned>(layer2))) ==
           0;
}

int PhysicsWorld3D::BodyCount() const {
    return static_cast<int>(m_impl->bodies.size());
}

// An object with a broadphase handle is in the world already, so a second call changes nothing.
// The object's layer becomes a single group bit (layer 3 gives 8) and its row of layerMasks the
// mask.
void PhysicsWorld3D::Impl::AddToWorld(Body3D& body) {
    if (body.object->getBroadphaseHandle())
        return;
    const unsigned layerBit = 1u << static_cast<unsigned>(std::clamp(body.layer, 0, 31));
    const int group = static_cast<int>(layerBit);
    const int mask =
        body.solid || body.collider
            ? static_cast<int>(layerMasks[static_cast<std::size_t>(std::clamp(body.layer, 0, 31))])
            : 0;
    if (btRigidBody* rb = body.Rigid()) {
        world->addRigidBody(rb, group, mask);
        // addRigidBody can give the body the world's gravity, so a body without gravity is set
        // back to zero after it.
        if (!body.rigidbody->UseGravity())
            rb->setGravity(btVector3(0, 0, 0));
    } else {
        world->addCollisionObject(body.object.get(), group, mask);
    }
}

void PhysicsWorld3D::Impl::RemoveFromWorld(Body3D& body) {
    if (!body.object || !body.object->getBroadphaseHandle())
        return;
    if (btRigidBody* rb = body.Rigid())
        world->removeRigidBody(rb);
    else
        world->removeCollisionObject(body.object.get());
}

// Frees the Body3D, so the reference passed in is dead afterwards. Callers clear the component's
// pointer to it beforehand.
void PhysicsWorld3D::Impl::DropBody(Body3D& body) {
    RemoveFromWorld(body);
    const Body3D* gone = &body;
    std::erase_if(bodies, [gone](const std::unique_ptr<Body3D>& b) { return b.get() == gone; });
}

void PhysicsWorld3D::Impl::DropOwnBody(Collider& c) {
    Body3D* own = c.OwnBody();
    if (!own)
        return;
    // The contact records must let go of the collider before its object is freed. InWorld is left
    // to the callers, as a collider moving onto a rigidbody stays in the world.
    Forget(&c);
    c.SetOwnBody(nullptr);
    DropBody(*own);
}

void PhysicsWorld3D::Remove(Collider& c) {
    Impl& d = *m_impl;
    d.Forget(&c);
    d.DropOwnBody(c);
    c.SetInWorld(false);
    // The body it was part of loses it.
    if (SceneObject* obj = c.GetSceneObject())
        if (Rigidbody* rb = ActiveRigidbody(*obj); rb && rb->GetBody())
            Refresh(*rb);
}

void PhysicsWorld3D::Remove(Rigidbody& rb) {
    Impl& d = *m_impl;
    Body3D* body = rb.GetBody();
    if (!body)
        return;
    if (body->Rigid()) {
        // A body enabled again (a pooled object, say) starts at rest.
        rb.pendingVelocity = Vec3(0.0f);
        rb.pendingAngularVelocity = Vec3(0.0f);
    }
    // The contacts of each collider end here, even of those that come back as static colliders
    // below.
    for (Collider* c : body->colliders) {
        d.Forget(c);
        c->SetInWorld(false);
    }
    // The pointer is cleared before the refreshes below, so they do not find the body that
    // DropBody frees.
    rb.SetBody(nullptr);
    d.DropBody(*body);
    // Its colliders, still enabled, stay in the world as static ones.
    for (const auto& comp : rb.GetSceneObject()->Components())
        if (auto* c = dynamic_cast<Collider*>(comp.get()))
            if (Participates(*c))
                Refresh(*c);
}

// Places a collider again from scratch. A solid one beside an active rigidbody becomes part of
// that body and gets no object of its own; a trigger, or a solid one without a rigidbody, gets its
// own. A collider that no longer takes part loses its object here and leaves the body when that is
// rebuilt.
void PhysicsWorld3D::Refresh(Collider& c) {
    Impl& d = *m_impl;
    SceneObject* obj = c.GetSceneObject();
    Rigidbody* rb = obj ? ActiveRigidbody(*obj) : nullptr;
    const bool wanted = Participates(c);
    const bool own = wanted && (c.IsTrigger() || !rb);
    // Leaving an own object (or the world): its pairs end.
    if (c.OwnBody()) {
        d.DropOwnBody(c);
        c.SetInWorld(false);
    }
    if (rb)
        Refresh(*rb); // the body gains or loses this collider
    if (!own)
        return;
    const Transform& t = c.GetTransform();
    const Vec3 scale = t.LossyScale();
    btCollisionShape* shape = c.MakeShape(scale);
    // A degenerate shape leaves the collider out: its old object is already gone and InWorld stays
    // false.
    if (!shape)
        return;
    auto body = std::make_unique<Body3D>();
    body->collider = &c;
    body->shape.reset(shape);
    body->colliders.push_back(&c);
    body->solid = true;
    body->object = std::make_unique<btCollisionObject>();
    body->object->setCollisionShape(shape);
    body->object->setUserPointer(body.get());
    int flags = body->object->getCollisionFlags();
    if (c.IsTrigger())
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (rb) { // a trigger carried by a body: moved with it, and awake so that it sees static colliders
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        body->object->setActivationState(DISABLE_DEACTIVATION);
    } else {
        flags |= btCollisionObject::CF_STATIC_OBJECT;
    }
    body->object->setCollisionFlags(flags);
    body->object->setWorldTransform(PoseUsable(t) ? ColliderPose(c) : btTransform::getIdentity());
    // Recording the version and scale used here keeps the next SyncTransforms from treating the
    // new object as changed.
    body->version = t.Version();
    body->layer = obj->Layer();
    body->scale = scale;
    c.SetOwnBody(body.get());
    c.SetInWorld(true);
    d.AddToWorld(*body);
    d.bodies.push_back(std::move(body));
}

// Builds the Bullet body anew, because its shape, mass and flags are fixed together here.
// Velocities are read from the old body before it is freed, so a rebuild in mid-flight does not
// stop it; a first build takes the pending ones.
void PhysicsWorld3D::Refresh(Rigidbody& rb) {
    Impl& d = *m_impl;
    SceneObject* obj = rb.GetSceneObject();
    if (!obj || rb.IsDestroyed() || !rb.IsActiveAndEnabled())
        return;
    const Transform& t = obj->GetTransform();
    const Vec3 scale = t.LossyScale();
    Body3D* body = rb.GetBody();
    Vec3 velocity = rb.pendingVelocity, angular = rb.pendingAngularVelocity;
    if (body) { // rebuilt in place: keep its motion
        for (Collider* c : body->colliders) {
            d.Forget(c);
            // Cleared for all old parts and set again below only for those that got a shape, so
            // one that became a trigger or was rejected does not keep a stale true.
            c->SetInWorld(false);
        }
        if (btRigidBody* bt = body->Rigid()) {
            velocity = FromBt(bt->getLinearVelocity());
            angular = FromBt(bt->getAngularVelocity());
        }
        rb.SetBody(nullptr);
        d.DropBody(*body);
    }
    auto fresh = std::make_unique<Body3D>();
    fresh->rigidbody = &rb;
    // The solid colliders of the object: one shape, or a compound of them.
    std::vector<std::pair<Collider*, btCollisionShape*>> parts;
    for (const auto& comp : obj->Components())
        if (auto* c = dynamic_cast<Collider*>(comp.get()))
            if (Participates(*c) && !c->IsTrigger())
                if (btCollisionShape* s = c->MakeShape(scale))
                    parts.emplace_back(c, s);
    for (auto& part : parts) // a collider that was static until now moves onto this body
        d.DropOwnBody(*part.first);
    // A Bullet body has no offset between itself and its shape, so one collider goes in directly
    // only when its centre is zero. A single box with centre (0, 1, 0) at scale 2 needs a compound
    // with a child at (0, 2, 0).
    if (parts.size() == 1 && parts[0].first->Center() == Vec3(0.0f)) {
        fresh->shape.reset(parts[0].second);
        fresh->colliders.push_back(parts[0].first);
    } else if (!parts.empty()) {
        auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(parts.size()));
        for (auto& [c, s] : parts) {
            compound->addChildShape(btTransform(btQuaternion::getIdentity(), ToBt(c->Center() * scale)), s);
            // btCompoundShape does not own its children, so they are kept here. The colliders are
            // added in the same order, which is what lets ColliderAt map a child index to its
            // collider.
            fresh->children.emplace_back(s);
            fresh->colliders.push_back(c);
        }
        fresh->compound = true;
        fresh->shape = std::move(compound);
    } else { // touches nothing: a small placeholder shape, filtered out of every pair
        fresh->shape = std::make_unique<btSphereShape>(0.01f);
    }
    fresh->solid = !parts.empty();
    const bool kinematic = rb.IsKinematic();
    // Bullet takes mass 0 to mean that forces do not move the body, which a kinematic one
    // requires.
    const btScalar mass = kinematic ? 0.0f : rb.Mass();
    btVector3 inertia(0, 0, 0);
    if (!kinematic) {
        if (fresh->solid)
            fresh->shape->calculateLocalInertia(mass, inertia);
        else
            inertia = btVector3(1, 1, 1) * (mass / 6.0f); // a unit cube
    }
    // No motion state is given (nullptr): poses go in through setWorldTransform and are read back
    // by PhysicsStep.
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, fresh->shape.get(), inertia);
    info.m_startWorldTransform = PoseUsable(t) ? ObjectPose(t) : btTransform::getIdentity();
    auto bt = std::make_unique<btRigidBody>(info);
    bt->setUserPointer(fresh.get());
    if (kinematic) {
        bt->setCollisionFlags(bt->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        bt->setActivationState(DISABLE_DEACTIVATION);
    }
    if (!fresh->solid)
        bt->setCollisionFlags(bt->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (!rb.UseGravity())
        bt->setFlags(bt->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    if (!kinematic) {
        bt->setLinearVelocity(ToBt(velocity));
        bt->setAngularVelocity(ToBt(angular));
        if (rb.pendingForce != Vec3(0.0f))
            bt->applyCentralForce(ToBt(rb.pendingForce));
        if (rb.pendingTorque != Vec3(0.0f))
            bt->applyTorque(ToBt(rb.pendingTorque));
    }
    // Cleared for kinematic bodies as well, so a later rebuild does not apply an old push.
    rb.pendingForce = rb.pendingTorque = Vec3(0.0f);
    fresh->object = std::move(bt);
    fresh->version = t.Version();
    fresh->layer = obj->Layer();
    fresh->scale = scale;
    for (Collider* c : fresh->colliders)
        c->SetInWorld(true);
    rb.SetBody(fresh.get());
    d.AddToWorld(*fresh);
    d.bodies.push_back(std::move(fresh));
}

void PhysicsWorld3D::ApplySettings(Rigidbody& rb) {
    // Without a body there is nothing to rebuild; the settings are read when one is made.
    if (rb.GetBody())
        Refresh(rb);
}

// Copies into Bullet the transforms whose version changed since the last sync. A layer change
// re-enters the broadphase, a scale change rebuilds the object, and any other change just moves
// it.
void PhysicsWorld3D::SyncTransforms() {
    Impl& d = *m_impl;
    // Rebuilding (scale changes) edits the body list: walk by index and re-check.
    for (std::size_t i = 0; i < d.bodies.size(); ++i) {
        Body3D& b = *d.bodies[i];
        const SceneObject& obj = b.Object();
        const Transform& t = obj.GetTransform();
        const std::uint64_t v = t.Version();
        const bool layerChanged = obj.Layer() != b.layer;
        if (v == b.version && !layerChanged)
            continue;
        b.version = v;
        if (layerChanged) {
            b.layer = obj.Layer();
            // Bullet reads group and mask on entry, so a new layer takes effect only by leaving
            // and entering again.
            d.RemoveFromWorld(b);
            d.AddToWorld(b);
        }
        if (t.LossyScale() != b.scale) {
            if (b.rigidbody)
                Refresh(*b.rigidbody);
            else
                Refresh(*b.collider);
            // At i = 0 the unsigned index wraps around, and the loop's ++i brings it back to 0.
            --i; // this entry was replaced at the end of the list; look at the next one here again
            continue;
        }
        if (!PoseUsable(t))
            continue; // a transform that is not a number never reaches Bullet
        const btTransform pose = b.rigidbody ? ObjectPose(t) : ColliderPose(*b.collider);
        b.object->setWorldTransform(pose);
        if (btRigidBody* rb = b.Rigid()) {
            if (!b.rigidbody->IsKinematic()) {
                // Bullet keeps a second pose for interpolation, which has to jump along with the
                // body. Waking it lets gravity and contacts act at the new place; its velocity is
                // kept.
                rb->setInterpolationWorldTransform(pose);
                rb->activate(true);
            }
        }
        // Ray casts search the broadphase boxes, so without this a ray cast before the next step
        // would look for the object at its old place.
        d.world->updateSingleAabb(b.object.get());
    }
    // Triggers carried by bodies follow them.
    for (auto& bp : d.bodies) {
        Body3D& b = *bp;
        // Only own objects of triggers beside a rigidbody have both a collider owner and the
        // kinematic flag.
        if (b.collider && (b.object->getCollisionFlags() & btCollisionObject::CF_KINEMATIC_OBJECT)) {
            const Transform& t = b.collider->GetTransform();
            if (PoseUsable(t))
                b.object->setWorldTransform(ColliderPose(*b.collider));
        }
    }
}

void PhysicsWorld3D::PhysicsStep(float fixedDt) {
    Impl& d = *m_impl;
    SyncTransforms();
    // Taken before the solver changes the velocities: afterwards the speed at which two bodies met
    // is gone.
    for (auto& b : d.bodies)
        if (btRigidBody* rb = b->Rigid())
            b->velocityBefore = FromBt(rb->getLinearVelocity());
    // With 0 substeps Bullet makes one step of exactly fixedDt and saves no leftover time, leaving
    // the pacing to the runtime.
    d.world->stepSimulation(fixedDt, 0, fixedDt);
    // Write the dynamic bodies back.
    for (auto& bp : d.bodies) {
        Body3D& b = *bp;
        btRigidBody* rb = b.Rigid();
        // Sleeping bodies have not moved, and kinematic ones take their pose from the transform,
        // so neither is written back.
        if (!rb || b.rigidbody->IsKinematic() || !rb->isActive())
            continue;
        const btTransform& pose = rb->getWorldTransform();
        Transform& t = b.Object().GetTransform();
        t.SetPosition(FromBt(pose.getOrigin()));
        t.SetRotation(FromBt(pose.getRotation()));
        // Without this the next sync would take the write-back for a move by the user and wake the
        // body, so it could never fall asleep.
        b.version = t.Version();
    }
    d.CollectContacts();
    d.Deliver();
}

namespace {
// Keeps the closest hit and notes which child shape it was on. It filters by the caller's layer
// mask instead of the collision groups, so layers that ignore each other can still be hit.
struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
    RayCallback(const btVector3& from, const btVector3& to) : ClosestRayResultCallback(from, to) {}
    unsigned mask = ~0u;
    bool triggers = true;
    int part = -1;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const Body3D* b = BodyOf(o);
        // The placeholder of a body without colliders is in the broadphase too, and a ray must
        // pass through it.
        if (!b || !b->solid)
            return false;
        if (!triggers && (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE))
            return false;
        // Layer 5 with mask 32 gives (32 >> 5) & 1 = 1, a hit. The clamp keeps the shift below the
        // width of the mask.
        return ((mask >> static_cast<unsigned>(std::clamp(b->layer, 0, 31))) & 1u) != 0;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // For a compound Bullet passes the child's index as the triangle index. A plain shape has
        // no such info and gives -1, for which ColliderAt returns the first collider. The closest
        // hit is reported last, so part belongs to it.
        part = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
    }
};
} // namespace

// Writes to hit only when it returns true, so a miss leaves the caller's values alone.
bool PhysicsWorld3D::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                             bool hitTriggers) {
    if (glm::length(ray.direction) == 0.0f || !Finite(ray.origin) || !Finite(ray.direction))
        return false;
    SyncTransforms();
    // Bullet needs a finite end point, so an infinite distance becomes 1e6; a negative one becomes
    // 0.
    const float reach = std::isfinite(maxDistance) ? std::max(0.0f, maxDistance) : 1e6f;
    const btVector3 from = ToBt(ray.origin), to = ToBt(ray.origin + ray.direction * reach);
    RayCallback cb(from, to);
    cb.mask = static_cast<unsigned>(layerMask);
    cb.triggers = hitTriggers;
    m_impl->world->rayTest(from, to, cb);
    if (!cb.hasHit())
        return false;
    const Body3D* b = BodyOf(cb.m_collisionObject);
    hit.point = FromBt(cb.m_hitPointWorld);
    hit.normal = glm::normalize(FromBt(cb.m_hitNormalWorld));
    // The fraction runs from 0 at the origin to 1 at the end point: 0.25 of a reach of 100 is 25.
    // It counts lengths of ray.direction, so it is in metres when that has unit length.
    hit.distance = cb.m_closestHitFraction * reach;
    hit.collider = b->ColliderAt(cb.part);
    hit.rigidbody = b->rigidbody;
    return true;
}

} // namespace Engine
