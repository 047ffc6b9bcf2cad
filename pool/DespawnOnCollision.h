#pragma once
// DespawnOnCollision: hands its own object back to the pool when it collides (3D or 2D).

#include "engine/core/Component.h"

namespace Tolvane::PoolSystem {

class DespawnOnCollision : public Engine::Component {
public:
    void OnCollisionEnter(const Engine::Collision& collision) override;
    void OnCollisionEnter2D(const Engine::Collision2D& collision) override;
    void Despawn();
};

} // namespace Tolvane::PoolSystem
