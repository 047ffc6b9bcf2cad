#pragma once
// FadeOutCanvas: keeps its canvas group opaque for `delay` seconds, fades it to transparent over
// `duration` seconds of scaled time, then deactivates its own object. Every enabling restarts it.

#include "engine/core/Component.h"

namespace Tolvane::UI {

class FadeOutCanvas : public Engine::Component {
public:
    float duration = 1.0f;
    float delay = 1.0f;

    void OnEnable() override;
    void Update() override;

private:
    float m_delay = 0.0f;
    float m_duration = 0.0f;
};

} // namespace Tolvane::UI
