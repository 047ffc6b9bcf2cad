#pragma once
// PoolObject: one pooled scene object and whether it is handed out.

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

#include <string>

namespace Tolvane::PoolSystem {

struct PoolObject {
    std::string name;
    Engine::Handle<Engine::SceneObject> sceneObject;
    bool allocated = false;

    // Names the object after its bucket (or template) and index, and deactivates it.
    PoolObject(int index, const std::string& baseName, Engine::SceneObject* obj);

    void SetActive(bool active);
};

} // namespace Tolvane::PoolSystem
