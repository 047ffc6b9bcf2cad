#pragma once
// FadeCanvas: after `delay` seconds, moves its canvas group's alpha from startAlpha to endAlpha over
// `duration` seconds of scaled time, then deactivates its own object, whatever the alphas. Every
// enabling restarts it (scene data may call OnEnable to restart it by hand).

#include "engine/core/Component.h"

namespace Tolvane::UI {

class FadeCanvas : public Engine::Component {
public:
    float duration = 1.0f;
    float delay = 1.0f;
    float startAlpha = 0.0f;
    float endAlpha = 1.0f;

    void OnEnable() override;
    void Update() override;

private:
    float m_delay = 0.0f;
    float m_duration = 0.0f;
};

} // namespace Tolvane::UI
