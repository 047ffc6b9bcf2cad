#pragma once
// TweenPosition: moves the local position from `start` to `target` in scaled time, only on the flagged
// axes; the other axes keep whatever value they have.

#include "engine/core/Component.h"
#include "engine/core/Types.h"

namespace Tolvane::SimpleTween {

class TweenPosition : public Engine::Component {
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

// Per axis: the flagged ones from `from`, the others from `current`.
Engine::Vec3 PickAxes(const Engine::Vec3& from, const Engine::Vec3& current, bool x, bool y, bool z);

} // namespace Tolvane::SimpleTween
