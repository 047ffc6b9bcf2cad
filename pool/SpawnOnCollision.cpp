/*
 * Both collision callbacks lead to the same pool request. The contact details are ignored, so an
 * object is placed at this component's own position, not at the point of contact.
 */
#include "pool/SpawnOnCollision.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "pool/PoolManager.h"

namespace Tolvane::PoolSystem {

void SpawnOnCollision::OnCollisionEnter(const Engine::Collision&) {
    SpawnHere();
}
void SpawnOnCollision::OnCollisionEnter2D(const Engine::Collision2D&) {
    SpawnHere();
}

void SpawnOnCollision::SpawnHere() {
    PoolManager* pool = PoolManager::Instance();
    if (!pool || !templateRef)
        return;
    Engine::SceneObject* obj = pool->Spawn(templateRef);
    if (obj && setRelativePosition)
        obj->GetTransform().SetPosition(GetTransform().Position());
}

} // namespace Tolvane::PoolSystem
