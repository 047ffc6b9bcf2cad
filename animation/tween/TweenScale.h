#pragma once
// TweenScale: scales from `from` to `to` once when enabled, in real time unless told otherwise.

#include "animation/tween/TransformAnimation.h"
#include "engine/core/Component.h"

namespace Tolvane::SimpleTween {

class TweenScale : public Engine::Component {
public:
    Engine::Vec3 from{1.0f};
    Engine::Vec3 to{1.0f};
    float duration = 1.0f;
    bool unscaledDeltaTime = true;

    bool IsComplete() const { return m_complete; }
    void OnEnable() override;
    void Update() override;

private:
    float m_time = 0.0f;
    bool m_complete = false;
};

} // namespace Tolvane::SimpleTween
