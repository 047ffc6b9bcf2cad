#pragma once
// SpawnDirective: one spawn a PoolSpawner makes when enabled, at a world position.

#include "engine/core/Types.h"

namespace Tolvane::PoolSystem {

struct SpawnDirective {
    Engine::Vec3 position{0.0f}; // world position, not an offset
};

} // namespace Tolvane::PoolSystem
