#pragma once
// TimedDespawn: hands its object back to the pool once it has been enabled for `delay` seconds of
// game time. It asks every frame until the object is inactive, so an object that never came from
// the pool keeps reporting the pool's error.

#include "engine/core/Component.h"

namespace Tolvane::PoolSystem {

class TimedDespawn : public Engine::Component {
public:
    float delay = 0.0f;

    void OnEnable() override;
    void Update() override;

private:
    float m_dt = 0.0f;
};

} // namespace Tolvane::PoolSystem
