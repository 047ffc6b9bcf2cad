#pragma once
// DelayedMove: shared motion of DelayedMoveTo and DelayedMoveToTransform. After `delay` seconds of
// game time the object steps `speed` world units per frame towards a goal. There is no arrival
// test: close to the goal it jumps across it every frame.

#include "engine/core/Component.h"
#include "engine/core/Types.h"

namespace Tolvane {

class DelayedMove : public Engine::Component {
public:
    float speed = 0.0f; // world units per frame
    float delay = 0.0f; // seconds
    // Ornament only: steps on the runtime's decoration beat and rests with it (no input a while).
    bool decorative = false;

    void OnEnable() override;
    void Update() override;

    // p moved `speed` towards q; a direction of length 1e-5 or less counts as none.
    static Engine::Vec3 StepTowards(const Engine::Vec3& p, const Engine::Vec3& q, float speed);

protected:
    // The world position to move to this frame; false when there is none.
    virtual bool Goal(Engine::Vec3& goal) const = 0;

private:
    float m_dt = 0.0f;
    bool m_started = false;
};

} // namespace Tolvane
