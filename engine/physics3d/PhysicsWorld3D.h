#pragma once
// The 3D physics of one runtime: a Bullet world (1 unit = 1 m, gravity (0, -9.81, 0)) stepped once
// per physics step, beside the 2D world. Each step: bodies of changed transforms are moved to them,
// Bullet steps once by the fixed step, dynamic bodies' positions and rotations are written back to
// their transforms, then the contact changes of the step are delivered to every component of both
// objects (which of the two hears first is Bullet's order), pair by pair: OnCollisionEnter /
// OnCollisionStay / OnTriggerEnter for the pairs touching now, then OnCollisionExit /
// OnTriggerExit for those that stopped.
// Collision callbacks need a dynamic body on one side; trigger callbacks a Rigidbody on one side.
// A pair whose collider leaves the world (disabled, deactivated, destroyed) ends without an exit.
// A new world starts on SceneUnloading.
//
// Construct one per runtime (it registers itself, and unregisters when destroyed; it must not
// outlive the runtime). Components already enabled when the world is made join it then.

#include "engine/core/Layers.h"
#include "engine/core/Ray.h"
#include "engine/core/Subsystem.h"
#include "engine/core/Types.h"
#include "engine/physics3d/Collision.h"

#include <memory>

namespace Engine {

class Collider;
class Rigidbody;
class Runtime;

class PhysicsWorld3D : public Subsystem {
public:
    explicit PhysicsWorld3D(Runtime& runtime);
    ~PhysicsWorld3D() override;
    PhysicsWorld3D(const PhysicsWorld3D&) = delete;
    PhysicsWorld3D& operator=(const PhysicsWorld3D&) = delete;

    static PhysicsWorld3D* Of(const Runtime& runtime);
    static PhysicsWorld3D* Current();

    // Steps after the 2D world, before other subsystems' PhysicsStep hooks.
    int Order() const override { return -90; }
    void PhysicsStep(float fixedDt) override;
    void SceneUnloading() override;

    Vec3 Gravity() const;
    void SetGravity(const Vec3& gravity);
    // Whether colliders on these two layers (0..31) pass through each other (and raise nothing).
    void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    bool GetIgnoreLayerCollision(int layer1, int layer2) const;

    // Moves the bodies of changed transforms (done before every step and every query).
    void SyncTransforms();
    // The nearest collider on an active object whose layer is in the mask that the ray meets within
    // maxDistance; triggers count when hitTriggers is set.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask, bool hitTriggers);

    int BodyCount() const;
    Runtime& GetRuntime() const { return m_runtime; }

    // For the physics components: (re)build or remove what Bullet holds for them.
    void Refresh(Rigidbody& rb);
    void Refresh(Collider& c);
    void Remove(Rigidbody& rb);
    void Remove(Collider& c);
    // After a Rigidbody's settings changed (mass, kinematic, gravity).
    void ApplySettings(Rigidbody& rb);

private:
    struct Impl;
    Runtime& m_runtime;
    std::unique_ptr<Impl> m_impl;
};

} // namespace Engine
