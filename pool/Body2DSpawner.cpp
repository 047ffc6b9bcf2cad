/*
 * Adds up frame time in Update and calls Spawn when the delay is reached. Calling Spawn directly
 * leaves the timer alone, and it returns null without a pool or template.
 */
#include "pool/Body2DSpawner.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "pool/PoolManager.h"

namespace Tolvane::PoolSystem {

void Body2DSpawner::OnEnable() {
    m_dt = 0.0f;
}

void Body2DSpawner::Update() {
    m_dt += Engine::Time::DeltaTime();
    if (m_dt >= delay) {
        // Drops the overshoot, so a frame launches at most one body however long it took.
        m_dt = 0.0f;
        Spawn();
    }
}

Engine::SceneObject* Body2DSpawner::Spawn() {
    PoolManager* pool = PoolManager::Instance();
    if (!pool || !templateRef)
        return nullptr;
    Engine::SceneObject* obj = pool->Spawn(templateRef);
    if (!obj)
        return nullptr;
    const Engine::Vec3 origin = GetTransform().Position();
    const Engine::Vec3 forward = GetTransform().Forward();
    Engine::Transform& t = obj->GetTransform();
    t.SetPosition(origin);
    // The up vector runs along z, so a forward axis within the x-y plane is never parallel to it.
    t.LookAt(origin + forward, Engine::Vec3(0.0f, 0.0f, -1.0f));
    // Only the plane part of the forward axis launches the body.
    if (auto* body = obj->GetComponent<Engine::Rigidbody2D>())
        body->AddForce(Engine::Vec2(forward.x, forward.y) * force, Engine::ForceMode2D::Impulse);
    return obj;
}

} // namespace Tolvane::PoolSystem
