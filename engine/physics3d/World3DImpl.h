#pragma once
// The insides of PhysicsWorld3D, shared by its two source files (internal to the 3D physics).

#include "engine/core/Object.h"
#include "engine/physics3d/Body3D.h"
#include "engine/physics3d/Collision.h"
#include "engine/physics3d/PhysicsWorld3D.h"

#include <array>
#include <memory>
#include <vector>

namespace Engine {

// Two colliders touching during a step, as Bullet reported them (a is on the manifold's first body).
struct ContactPair {
    Collider* a = nullptr;
    Collider* b = nullptr;
    bool trigger = false;
    int count = 0;
    std::array<ContactPoint, 4> points{}; // normals from b towards a
    Vec3 impulse{0.0f};                   // on a
    Vec3 velocityA{0.0f}, velocityB{0.0f};

    // Order-free identity of the pair.
    std::pair<const Collider*, const Collider*> Key() const {
        return a < b ? std::pair<const Collider*, const Collider*>{a, b}
                     : std::pair<const Collider*, const Collider*>{b, a};
    }
};

enum class ContactPhase { Enter, Stay, Exit };

struct ContactEvent {
    ContactPhase phase = ContactPhase::Enter;
    ContactPair pair;
    std::shared_ptr<ObjectControl> ca, cb;
};

struct PhysicsWorld3D::Impl {
    std::unique_ptr<btDefaultCollisionConfiguration> config;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    std::vector<std::unique_ptr<Body3D>> bodies;
    Vec3 gravity{0.0f, -9.81f, 0.0f};
    std::array<unsigned, 32> layerMasks{}; // per layer: the layers it collides with

    std::vector<ContactPair> previous, current;
    std::vector<std::pair<const Collider*, const Collider*>> previousKeys, currentKeys; // sorted
    std::vector<ContactEvent> events;

    void AddToWorld(Body3D& body);
    void RemoveFromWorld(Body3D& body);
    // Takes `body` out of the world and frees it.
    void DropBody(Body3D& body);
    // A collider that had an object of its own (static or a trigger) loses it, and its pairs end.
    void DropOwnBody(Collider& c);
    void CollectContacts();
    void Deliver();
    void Forget(const Collider* c);
};

} // namespace Engine
