/*
 * Start rewinds and shows the first amount, then Update adds unscaled time until the duration is
 * reached; `m_complete` keeps later updates idle until the next Start.
 */
#include "animation/tween/LerpFillAmount.h"

#include "animation/tween/TweenTime.h"

#include <algorithm>

namespace Tolvane::SimpleTween {

LerpFillAmount::LerpFillAmount(Engine::Handle<Engine::UI::Image> image, float start, float end,
                               float duration, std::function<void()> startAction,
                               std::function<void()> completeAction)
    : m_image(image), m_duration(duration), m_start(start), m_end(end),
      m_completeAction(std::move(completeAction)), m_startAction(std::move(startAction)) {}

void LerpFillAmount::SetFill(float amount) {
    if (Engine::UI::Image* image = m_image.Get())
        image->SetFillAmount(amount);
}

void LerpFillAmount::Start() {
    m_complete = false;
    m_dt = 0.0f;
    SetFill(m_start);
    if (m_startAction)
        m_startAction();
}

void LerpFillAmount::Update() {
    if (m_complete)
        return;
    // Capping at the duration makes the test below true by equality; the inner max keeps the
    // clamp's bounds in order when the duration is negative.
    m_dt = std::clamp(m_dt + Engine::Time::UnscaledDeltaTime(), 0.0f, std::max(m_duration, 0.0f));
    SetFill(Engine::Lerp(m_start, m_end, Fraction(m_dt, m_duration)));
    if (m_duration <= m_dt) {
        // Set before the callback, so IsComplete() is already true inside it.
        m_complete = true;
        if (m_completeAction)
            m_completeAction();
    }
}

// Runs the callback on a completed step too; a caller that wants one call tests IsComplete()
// first.
void LerpFillAmount::Stop() {
    m_complete = true;
    SetFill(m_end);
    if (m_completeAction)
        m_completeAction();
}

} // namespace Tolvane::SimpleTween
