/*
 * Filters trigger contacts by tag and pays out once per activation. The 3D and 2D callbacks share
 * Collects and Collect, and the object's active state is the only record of its being collected,
 * so activating it again arms it.
 */
#include "pool/Pickup.h"

#include "audio/AudioManager.h"
#include "economy/BankManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics3d/Collider.h"
#include "engine/prefs/Prefs.h"
#include "pool/PoolManager.h"
#include "scores/PlayerStats.h"

namespace Tolvane {

void Pickup::ResetTrigger() {
    GetSceneObject()->SetActive(true);
}

bool Pickup::Collects(const Engine::Component& other) const {
    return collectorTag.empty() || other.GetSceneObject()->Tag() == collectorTag;
}

void Pickup::OnTriggerEnter(Engine::Collider& other) {
    if (Collects(other))
        Collect();
}
void Pickup::OnTriggerEnter2D(Engine::Collider2D& other) {
    if (Collects(other))
        Collect();
}

void Pickup::Collect() {
    if (!GetSceneObject()->ActiveInHierarchy())
        return; // already collected this step by another collider
    if (pickupEffect) {
        if (auto* pool = PoolSystem::PoolManager::Instance()) {
            // The effect comes from the pool too, so its return is scheduled right away and does
            // not depend on this pickup staying active.
            if (Engine::SceneObject* fx = pool->Spawn(pickupEffect, GetTransform().Position()))
                pool->Despawn(fx, EFFECT_LIFETIME);
        }
    }
    AudioManager* audio = AudioManager::Instance();
    if (pickupAudio && audio)
        audio->PlayClip(pickupAudio);
    BankManager::SetBank(BankManager::Bank() + bank);
    PlayerStats::SetInt(COINS_KEY, Engine::Prefs::GetInt(COINS_KEY, 0) + 1);
    if (audio)
        audio->play("coin");
    // Must follow the payout, since inactive means collected. A pickup the pool has not handed out
    // ends here; the check below spares it the error Despawn would log.
    GetSceneObject()->SetActive(false);
    auto* pool = PoolSystem::PoolManager::Instance();
    if (pool && pool->IsAllocated(GetSceneObject()))
        pool->Despawn(GetSceneObject(), 0.0f);
}

} // namespace Tolvane
