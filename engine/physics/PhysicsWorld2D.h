#pragma once
// The 2D physics of one runtime: a Box2D world (1 unit = 1 m, gravity (0, -9.81)) that the runtime
// steps once per physics step. Each step: bodies of changed transforms are moved to them, Box2D
// steps (8 velocity and 3 position iterations), body positions and z rotations are written back to
// the transforms, then the collision-enter and trigger-enter callbacks collected during the step go
// to every component of both objects. A new world starts on SceneUnloading.
//
// Construct one per runtime (it registers itself, and unregisters when destroyed; it must not
// outlive the runtime). Rigidbody2D and collider components join the world of their runtime when
// enabled; those already enabled when the world is made join it then.

#include "engine/core/Subsystem.h"
#include "engine/core/Types.h"

#include <memory>
#include <vector>

class b2World;

namespace Engine {

class Collider2D;
class Runtime;
class SceneObject;
struct BodyLink;

class PhysicsWorld2D : public Subsystem {
public:
    explicit PhysicsWorld2D(Runtime& runtime);
    ~PhysicsWorld2D() override;
    PhysicsWorld2D(const PhysicsWorld2D&) = delete;
    PhysicsWorld2D& operator=(const PhysicsWorld2D&) = delete;

    // The world of a runtime, or of the current runtime; null when it has none.
    static PhysicsWorld2D* Of(const Runtime& runtime);
    static PhysicsWorld2D* Current();

    // Physics steps before other subsystems' PhysicsStep hooks.
    int Order() const override { return -100; }
    void PhysicsStep(float fixedDt) override;
    void SceneUnloading() override;

    Vec2 Gravity() const;
    void SetGravity(const Vec2& gravity);

    // Moves the bodies of changed transforms (done before every step and every query).
    void SyncTransforms();

    // The collider containing the point whose object's layer is in the mask, first in hierarchy
    // order when several do; null when none does.
    Collider2D* OverlapPoint(const Vec2& point, int layerMask);
    // Every such collider, appended to out in no particular order.
    void OverlapPointAll(const Vec2& point, int layerMask, std::vector<Collider2D*>& out);

    int BodyCount() const;
    Runtime& GetRuntime() const { return m_runtime; }

    // For the physics components.
    b2World& World();
    // Creates a body for link's object at its transform; link.body is set.
    void CreateBody(BodyLink& link, int box2dType);
    // Destroys link's body; colliders on it forget their fixtures.
    void DestroyBody(BodyLink& link);
    // Brings one body up to date with its transform; returns whether it moved.
    bool SyncBody(BodyLink& link);
    // Rebuilds the colliders on link's body (after the body or its scale changed).
    static void RebuildColliders(BodyLink& link);

private:
    struct Impl;
    void NewWorld();
    void DetachAll();
    void WriteBack();
    void DeliverContacts();

    Runtime& m_runtime;
    std::unique_ptr<Impl> m_impl;
};

} // namespace Engine
