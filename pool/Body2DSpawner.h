#pragma once
// Body2DSpawner: every `delay` seconds of game time takes an object of a template with a 2D body
// from the pool, turns it along the spawner's forward axis and launches it with one impulse.

#include "engine/core/Component.h"
#include "engine/core/ObjectTemplate.h"

namespace Tolvane::PoolSystem {

class Body2DSpawner : public Engine::Component {
public:
    Engine::TemplateRef templateRef; // must carry a Rigidbody2D
    float force = 0.0f;
    float delay = 0.0f;

    void OnEnable() override;
    void Update() override;
    Engine::SceneObject* Spawn();

private:
    float m_dt = 0.0f;
};

} // namespace Tolvane::PoolSystem
