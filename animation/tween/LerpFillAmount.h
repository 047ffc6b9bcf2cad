#pragma once
// LerpFillAmount: one AnimationController step that fills a UI image from one amount to another in
// real time, with callbacks at its start and its end.

#include "animation/tween/Anim.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"

#include <functional>

namespace Tolvane::SimpleTween {

class LerpFillAmount : public Anim {
public:
    // `duration` in seconds, above 0 (0 or less lands on `end` on the first update).
    LerpFillAmount(Engine::Handle<Engine::UI::Image> image, float start, float end, float duration,
                   std::function<void()> startAction, std::function<void()> completeAction);

    bool IsComplete() const override { return m_complete; }
    void Start() override;
    void Update() override;
    void Stop() override;

private:
    void SetFill(float amount);

    Engine::Handle<Engine::UI::Image> m_image;
    float m_duration;
    float m_start;
    float m_end;
    float m_dt = 0.0f;
    bool m_complete = false;
    std::function<void()> m_completeAction;
    std::function<void()> m_startAction;
};

} // namespace Tolvane::SimpleTween
