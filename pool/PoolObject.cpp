/*
 * Names and switches off an object as it enters the pool; afterwards a handle reaches it only
 * while it still exists.
 */
#include "pool/PoolObject.h"

namespace Tolvane::PoolSystem {

PoolObject::PoolObject(int index, const std::string& baseName, Engine::SceneObject* obj)
    : name(baseName + std::to_string(index)), sceneObject(obj) {
    obj->SetName(name);
    obj->SetActive(false);
}

void PoolObject::SetActive(bool active) {
    if (Engine::SceneObject* obj = sceneObject.Get())
        obj->SetActive(active);
}

} // namespace Tolvane::PoolSystem
