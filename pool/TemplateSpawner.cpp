/*
 * Start launches a coroutine that waits and then calls Spawn, which creates a new instance with
 * this transform's position and rotation and parents it here.
 */
#include "pool/TemplateSpawner.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace Tolvane {

void TemplateSpawner::Start() {
    StartRoutine(SpawnLater());
}

Engine::Routine TemplateSpawner::SpawnLater() {
    co_await Engine::WaitForSeconds(delay);
    Spawn();
}

// A direct call does not cancel the delayed spawn; each call adds another instance.
Engine::SceneObject* TemplateSpawner::Spawn() {
    if (!templateRef)
        return nullptr;
    Engine::Transform& self = GetTransform();
    Engine::SceneObject* obj = GetRuntime().Instantiate(*templateRef, self.Position());
    obj->GetTransform().SetRotation(self.Rotation());
    obj->GetTransform().SetParent(&self, true);
    return obj;
}

} // namespace Tolvane
