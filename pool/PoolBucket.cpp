/*
 * Creates and hands out the records of one bucket. New objects come from m_manager, which also
 * registers them, so the manager must be set before anything but Get is used.
 */
#include "pool/PoolBucket.h"

#include "engine/core/Log.h"
#include "pool/PoolManager.h"

namespace Tolvane::PoolSystem {

// Objects already present count: with capacity 5 and 2 objects taken over from an early bucket, 3
// are created.
void PoolBucket::GenerateInitialCapacity() {
    while (static_cast<int>(pool.size()) < initialCapacity)
        GenerateNew();
}

PoolObject& PoolBucket::GenerateNew() {
    const int index = static_cast<int>(pool.size());
    Engine::SceneObject* obj = m_manager->NewSceneObject(*templateRef);
    pool.emplace_back(index, name, obj);
    m_manager->Adopt(*this, pool.back());
    return pool.back();
}

PoolObject& PoolBucket::Spawn() {
    PoolObject* found = nullptr;
    for (std::size_t i = 0; i < pool.size(); ++i) {
        PoolObject& p = pool[i];
        if (!p.sceneObject) {
            // Destroyed by someone else: a fresh object takes its place (and is free).
            m_manager->Replace(*this, i);
        }
        if (!p.allocated) {
            found = &p;
            break;
        }
    }
    if (!found) {
        Engine::Log::Warning("insufficient bucket(" + name +
                             ") capacity, recommend increasing to:" + std::to_string(pool.size() + 1));
        found = &GenerateNew();
    }
    // Only the record is marked here; the manager's count of allocated objects is raised by
    // PoolManager::Spawn.
    found->allocated = true;
    found->SetActive(true);
    return *found;
}

PoolObject* PoolBucket::Get(const Engine::SceneObject* obj) {
    for (auto& p : pool)
        if (p.sceneObject.Get() == obj)
            return &p;
    return nullptr;
}

} // namespace Tolvane::PoolSystem
