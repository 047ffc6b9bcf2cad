/*
 * Takes positions from a timer with a random draw or from directives, and sends them all through
 * the positioned Spawn, which asks the shared PoolManager for an object and then places it. The
 * timer restarts on enabling and after each timed spawn.
 */
#include "pool/PoolSpawner.h"

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "pool/PoolManager.h"

namespace Tolvane::PoolSystem {

void PoolSpawner::OnEnable() {
    m_dt = 0.0f;
    for (const SpawnDirective& d : spawnOnEnable)
        Spawn(d.position);
}

void PoolSpawner::Update() {
    m_dt += Engine::Time::DeltaTime();
    // A delay of 0 passes this test in every frame, which gives one spawn per frame.
    if (m_dt >= spawnDelay) {
        m_dt = 0.0f; // the excess is dropped: at most one timed spawn per frame
        Spawn();
    }
}

Engine::SceneObject* PoolSpawner::Spawn() {
    const float x = Engine::Random::Range(spawnRangeMin.x, spawnRangeMax.x);
    const float y = Engine::Random::Range(spawnRangeMin.y, spawnRangeMax.y);
    const float z = Engine::Random::Range(spawnRangeMin.z, spawnRangeMax.z);
    return Spawn(GetTransform().Position() + Engine::Vec3(x, y, z));
}

Engine::SceneObject* PoolSpawner::Spawn(const Engine::Vec3& pos) {
    PoolManager* pool = PoolManager::Instance();
    if (!pool || !templateRef)
        return nullptr;
    Engine::SceneObject* obj = pool->Spawn(templateRef);
    if (!obj)
        return nullptr;
    if (setAsParent)
        obj->GetTransform().SetParent(&GetTransform(), true);
    // Set after parenting, so the object ends up at `pos` with or without a parent.
    obj->GetTransform().SetPosition(pos);
    return obj;
}

} // namespace Tolvane::PoolSystem
