/*
 * Both collision callbacks end in Despawn, which passes a delay of zero, so a pooled object is
 * deactivated within the callback itself.
 */
#include "pool/DespawnOnCollision.h"

#include "pool/PoolManager.h"

namespace Tolvane::PoolSystem {

void DespawnOnCollision::OnCollisionEnter(const Engine::Collision&) {
    Despawn();
}
void DespawnOnCollision::OnCollisionEnter2D(const Engine::Collision2D&) {
    Despawn();
}

void DespawnOnCollision::Despawn() {
    if (PoolManager* pool = PoolManager::Instance())
        pool->Despawn(GetSceneObject(), 0.0f);
}

} // namespace Tolvane::PoolSystem
