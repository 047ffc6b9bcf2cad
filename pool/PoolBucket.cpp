#include "pool/PoolBucket.h"

#include "engine/core/Log.h"
#include "pool/PoolManager.h"

namespace Tolvane::PoolSystem {

void PoolBucket::GenerateInitialCapacity() {
    while (static_cast<int>(pool.size()) < initialCapacity)
        GenerateNew();
}

PoolObject& PoolBucket::GenerateNew() {
    PoolManager* manager = PoolManager::Instance();
    const int index = static_cast<int>(pool.size());
    Engine::SceneObject* obj = manager->NewSceneObject(*templateRef);
    pool.emplace_back(index, name, obj);
    manager->Adopt(*this, pool.back());
    return pool.back();
}

PoolObject& PoolBucket::Spawn() {
    PoolObject* found = nullptr;
    for (auto& p : pool)
        if (!p.allocated) {
            found = &p;
            break;
        }
    if (!found) {
        Engine::Log::Warning("insufficient bucket(" + name +
                             ") capacity, recommend increasing to:" + std::to_string(pool.size() + 1));
        found = &GenerateNew();
    }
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
