#pragma once
// TweenAnimation: cycles through its scale steps forever while enabled (a pulse, a wobble). Each step
// runs to completion; the next frame starts the following step, which moves from the frame after.

#include "animation/tween/TransformAnimation.h"
#include "engine/core/Component.h"

#include <vector>

namespace Tolvane::SimpleTween {

class TweenAnimation : public Engine::Component {
public:
    std::vector<TransformAnimation> transformAnimations;

    // Restarts the cycle at step `index` (an index outside the list starts at the first step).
    void StartAnimation(int index);
    // Stops the cycle; the scale returns to the first step's `from`.
    void StopAnimation();
    bool IsComplete() const { return m_complete; }

    void OnEnable() override { StartAnimation(0); }
    void OnDisable() override { StopAnimation(); }
    void Update() override;

private:
    void InitCurrent();
    void SaveState();
    void LoadState();

    int m_index = 0;
    int m_current = -1; // index of the running step; -1 between steps
    bool m_complete = true;
    Engine::Vec3 m_position{0.0f};
    Engine::Quat m_rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Engine::Vec3 m_scale{1.0f};
};

} // namespace Tolvane::SimpleTween
