#pragma once
// TweenRotation: turns the local rotation from `start` to `target` (Euler angles in degrees, each
// axis interpolated on its own, not along the shortest arc) in scaled time, on the flagged axes only.

#include "engine/core/Component.h"
#include "engine/core/Types.h"

namespace Tolvane::SimpleTween {

class TweenRotation : public Engine::Component {
public:
    float duration = 1.0f;
    Engine::Vec3 start{0.0f};
    Engine::Vec3 target{0.0f};
    bool xAxis = false;
    bool yAxis = false;
    bool zAxis = false;

    bool IsComplete() const { return m_complete; }
    void OnEnable() override;
    void Update() override;

private:
    float m_dt = 0.0f;
    bool m_complete = false;
};

} // namespace Tolvane::SimpleTween
