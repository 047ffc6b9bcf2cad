#pragma once
// SpawnOnCollision: takes an object of a template from the pool when its object collides (3D or
// 2D); optionally places it here, otherwise it stays where it was last handed back.

#include "engine/core/Component.h"
#include "engine/core/ObjectTemplate.h"

namespace Tolvane::PoolSystem {

class SpawnOnCollision : public Engine::Component {
public:
    Engine::TemplateRef templateRef;
    bool setRelativePosition = false;

    void OnCollisionEnter(const Engine::Collision& collision) override;
    void OnCollisionEnter2D(const Engine::Collision2D& collision) override;

private:
    void SpawnHere();
};

} // namespace Tolvane::PoolSystem
