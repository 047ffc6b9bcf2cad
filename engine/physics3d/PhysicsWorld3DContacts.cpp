// PhysicsWorld3D's contact reports: which collider pairs touch after a step, what changed since
// the step before, and the callbacks on both objects.

#include "engine/core/ComponentCalls.h"
#include "engine/core/Runtime.h"
#include "engine/physics3d/Collider.h"
#include "engine/physics3d/Rigidbody.h"
#include "engine/physics3d/World3DImpl.h"

#include <algorithm>

namespace Engine {

namespace {

// A kinematic body does not count, so a kinematic body resting on a static floor gives no
// collision pair in CollectContacts.
bool Dynamic(const Body3D& b) {
    return b.rigidbody && !b.rigidbody->IsKinematic() && b.Rigid();
}

// A Rigidbody moves this object (its own body, or the one a trigger rides on).
bool Carried(const Body3D& b) {
    // The flag admits an object with no Rigidbody linked that Bullet still holds as kinematic.
    return b.rigidbody || (b.object->getCollisionFlags() & btCollisionObject::CF_KINEMATIC_OBJECT);
}

// The list must be in the default pair order, as the binary search misses keys in an unsorted one.
bool Contains(const std::vector<std::pair<const Collider*, const Collider*>>& sorted,
              const std::pair<const Collider*, const Collider*>& key) {
    return std::binary_search(sorted.begin(), sorted.end(), key);
}

// Turns one event into what one side sees of it. The pair is stored from a's point of view, so
// vectors are negated for b.
void DeliverSide(const ContactEvent& e, bool sideA) {
    const ContactPair& p = e.pair;
    Collider* self = sideA ? p.a : p.b;
    Collider* other = sideA ? p.b : p.a;
    // The pair's raw pointers may be stale after an earlier callback, so the control blocks, which
    // the event keeps alive, are tested before self or other is dereferenced.
    const ObjectControl& selfCtl = sideA ? *e.ca : *e.cb;
    const ObjectControl& otherCtl = sideA ? *e.cb : *e.ca;
    // A collider destroyed by an earlier callback receives nothing; one merely destroyed (not yet
    // reclaimed) is still passed to the other side, since the contact did happen.
    if (selfCtl.destroyed || !otherCtl.target)
        return;
    SceneObject* obj = self->GetSceneObject();
    // Holding the control block lets the condition below still be tested after a callback has
    // destroyed the object.
    const std::shared_ptr<ObjectControl> objCtl = obj->Control();

    Collision collision;
    if (!p.trigger) {
        collision.collider = other;
        collision.thisCollider = self;
        collision.rigidbody = other->AttachedRigidbody();
        // An exit carries only the colliders and the rigidbody, because its pair was measured in
        // an earlier step.
        if (e.phase != ContactPhase::Exit) {
            // This is the other side's velocity minus our own: with a moving at (2, 0, 0) and b at
            // rest, a is told (-2, 0, 0) and b (2, 0, 0).
            collision.relativeVelocity = sideA ? p.velocityB - p.velocityA : p.velocityA - p.velocityB;
            collision.impulse = sideA ? p.impulse : -p.impulse;
            collision.contactCount = p.count;
            for (int i = 0; i < p.count; ++i) {
                ContactPoint c = p.points[static_cast<std::size_t>(i)];
                if (!sideA)
                    c.normal = -c.normal;
                collision.contacts[static_cast<std::size_t>(i)] = c;
            }
        }
    }
    CallComponents(
        *obj, [&] { return !objCtl->destroyed && otherCtl.target; },
        [&](Component& c) {
            if (p.trigger) {
                if (e.phase == ContactPhase::Enter)
                    c.OnTriggerEnter(*other);
                else if (e.phase == ContactPhase::Exit)
                    c.OnTriggerExit(*other);
            } else if (e.phase == ContactPhase::Enter) {
                c.OnCollisionEnter(collision);
            } else if (e.phase == ContactPhase::Stay) {
                c.OnCollisionStay(collision);
            } else {
                c.OnCollisionExit(collision);
            }
        });
}

} // namespace

// Must run after the Bullet step and before Deliver. It turns the manifolds into pairs, compares
// their keys with those of the last step and queues enters and stays first, then exits.
void PhysicsWorld3D::Impl::CollectContacts() {
    current.clear();
    const int manifolds = dispatcher->getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold* man = dispatcher->getManifoldByIndexInternal(m);
        const int n = man->getNumContacts();
        // Bullet keeps a manifold while two bounding boxes overlap, even if the shapes do not
        // touch.
        if (n == 0)
            continue;
        const Body3D* b0 = static_cast<const Body3D*>(man->getBody0()->getUserPointer());
        const Body3D* b1 = static_cast<const Body3D*>(man->getBody1()->getUserPointer());
        if (!b0 || !b1 || !b0->solid || !b1->solid)
            continue;
        const btManifoldPoint& first = man->getContactPoint(0);
        // The first point's indices pick the colliders for the whole manifold, so a manifold gives
        // at most one pair.
        Collider* a = b0->ColliderAt(first.m_index0);
        Collider* b = b1->ColliderAt(first.m_index1);
        if (!a || !b)
            continue;
        const bool trigger = a->IsTrigger() || b->IsTrigger();
        // A kinematic body passing through a static trigger is reported, while the same body
        // against a static solid is dropped.
        if (trigger ? !(Carried(*b0) || Carried(*b1)) : !(Dynamic(*b0) || Dynamic(*b1)))
            continue;
        ContactPair pair;
        pair.a = a;
        pair.b = b;
        pair.trigger = trigger;
        bool touching = false;
        for (int i = 0; i < n; ++i) {
            const btManifoldPoint& pt = man->getContactPoint(i);
            if (trigger) {
                // Bullet also keeps points that are slightly apart. At a distance of 0.01 a
                // trigger is not yet entered, while a solid pair already counts as touching.
                touching = touching || pt.getDistance() <= 0.0f;
                continue;
            }
            touching = true;
            // The bound keeps writes inside the four slots of points; the impulse is summed over
            // all points regardless.
            if (pair.count < 4) {
                ContactPoint& c = pair.points[static_cast<std::size_t>(pair.count++)];
                c.point = FromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
                c.normal = FromBt(pt.m_normalWorldOnB); // from b towards a
                c.separation = pt.getDistance();
            }
            // The normal points towards a, so the sum is the push a received; friction is not in
            // it.
            pair.impulse += FromBt(pt.m_normalWorldOnB) * pt.getAppliedImpulse();
        }
        if (!touching)
            continue;
        // The step has already changed the live velocities, so velocityBefore is used; an object
        // without a rigid body counts as at rest.
        pair.velocityA = b0->Rigid() ? b0->velocityBefore : Vec3(0.0f);
        pair.velocityB = b1->Rigid() ? b1->velocityBefore : Vec3(0.0f);
        current.push_back(pair);
    }

    currentKeys.clear();
    for (const ContactPair& p : current)
        currentKeys.push_back(p.Key());
    std::sort(currentKeys.begin(), currentKeys.end());

    events.clear();
    for (const ContactPair& p : current) {
        ContactEvent& e = events.emplace_back();
        // Keys ignore which body comes first, so a pair that Bullet lists the other way round
        // stays a Stay.
        e.phase = Contains(previousKeys, p.Key()) ? ContactPhase::Stay : ContactPhase::Enter;
        e.pair = p;
        e.ca = p.a->Control();
        e.cb = p.b->Control();
    }
    for (const ContactPair& p : previous)
        if (!Contains(currentKeys, p.Key())) {
            // The colliders are dereferenced here, so Forget must have dropped the pairs of a
            // collider before it is freed.
            ContactEvent& e = events.emplace_back();
            e.phase = ContactPhase::Exit;
            e.pair = p;
            e.ca = p.a->Control();
            e.cb = p.b->Control();
        }
    previous.swap(current);
    previousKeys.swap(currentKeys);
}

// Erasing keeps the keys sorted for Contains. Events already queued are left alone; DeliverSide
// checks those through their control blocks.
void PhysicsWorld3D::Impl::Forget(const Collider* c) {
    std::erase_if(previous, [c](const ContactPair& p) { return p.a == c || p.b == c; });
    std::erase_if(previousKeys, [c](const auto& k) { return k.first == c || k.second == c; });
}

void PhysicsWorld3D::Impl::Deliver() {
    // A callback may load a scene (which clears the list) or destroy objects: re-check every round.
    for (std::size_t i = 0; i < events.size(); ++i) {
        // A copy, since a callback that clears the list would leave a reference dangling.
        const ContactEvent e = events[i];
        if (e.pair.trigger && e.phase == ContactPhase::Stay)
            continue;
        DeliverSide(e, true);
        // The first side's callback may have emptied the list, and then the second side must not
        // be told.
        if (i >= events.size())
            break;
        DeliverSide(e, false);
    }
    events.clear();
}

} // namespace Engine
