#pragma once
// ParticleLifetime: a pooled particle that goes back to the pool a while after it was spawned,
// starting each life at rest. (TimedDespawn would time the return alone; a burst must also start
// at rest and stay unseen with reduced motion.)

#include "engine/core/Component.h"

namespace Tolvane {

class ParticleLifetime : public Engine::Component {
public:
    float seconds = 1.5f;
    void OnEnable() override;
};

} // namespace Tolvane
