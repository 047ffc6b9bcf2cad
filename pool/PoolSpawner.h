#pragma once
// PoolSpawner: takes objects of one template from the pool, each `spawnDelay` seconds of game time
// at a random offset from the spawner, and once per directive whenever it is enabled.
// (It draws no marker of its own in the running game; scenes show it through what it spawns.)

#include "engine/core/Component.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Types.h"
#include "pool/SpawnDirective.h"

#include <vector>

namespace Tolvane::PoolSystem {

class PoolSpawner : public Engine::Component {
public:
    Engine::TemplateRef templateRef; // "template" is a C++ keyword
    Engine::Vec3 spawnRangeMin{0.0f};
    Engine::Vec3 spawnRangeMax{0.0f};
    float spawnDelay = 0.0f;
    bool setAsParent = false;
    std::vector<SpawnDirective> spawnOnEnable;

    void OnEnable() override;
    void Update() override;

    // At the spawner's position plus a random offset in the range (both bounds possible).
    Engine::SceneObject* Spawn();
    Engine::SceneObject* Spawn(const Engine::Vec3& pos);

private:
    float m_dt = 0.0f;
};

} // namespace Tolvane::PoolSystem
