#pragma once
// ParticleLifetime: a pooled particle that goes back to the pool a while after it was spawned,
// starting each life at rest.

#include "engine/core/Component.h"

namespace Tolvane {

class ParticleLifetime : public Engine::Component {
public:
    float seconds = 1.5f;
    void OnEnable() override;
};

} // namespace Tolvane
