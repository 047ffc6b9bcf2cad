#include "game/ParticleLifetime.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/ColourMark.h"
#include "pool/PoolManager.h"

namespace Tolvane {

void ParticleLifetime::OnEnable() {
    // With reduced motion the bursts are not shown (they still run, so everything else times alike).
    if (auto* sprite = GetComponent<Engine::SpriteRenderer>())
        sprite->SetEnabled(!MotionGate::Reduced());
    if (auto* body = GetComponent<Engine::Rigidbody2D>()) {
        body->SetVelocity({0.0f, 0.0f});
        body->SetAngularVelocity(0.0f);
    }
    if (auto* pool = PoolSystem::PoolManager::Instance())
        pool->Despawn(GetSceneObject(), seconds);
}

} // namespace Tolvane
