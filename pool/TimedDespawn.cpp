/*
 * Adds up frame time while enabled and, once the delay is reached, despawns its own object through
 * the PoolManager if one exists.
 */
#include "pool/TimedDespawn.h"

#include "engine/core/Time.h"
#include "pool/PoolManager.h"

namespace Tolvane::PoolSystem {

void TimedDespawn::OnEnable() {
    // A reused object starts a full new lifetime.
    m_dt = 0.0f;
}

void TimedDespawn::Update() {
    m_dt += Engine::Time::DeltaTime();
    if (m_dt < delay)
        return;
    if (PoolManager* pool = PoolManager::Instance())
        pool->Despawn(GetSceneObject(), 0.0f);
}

} // namespace Tolvane::PoolSystem
