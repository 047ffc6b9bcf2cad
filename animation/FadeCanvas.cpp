/*
 * Each enabling refills m_delay, the wait still left, and clears m_duration, the fade time elapsed
 * so far.
 */
#include "animation/FadeCanvas.h"

#include "animation/CanvasAlphaFade.h"

namespace Tolvane::UI {

void FadeCanvas::OnEnable() {
    CanvasAlphaFade::Begin(*this, delay, m_delay, m_duration, startAlpha);
}

void FadeCanvas::Update() {
    CanvasAlphaFade::Advance(*this, duration, m_delay, m_duration, startAlpha, endAlpha);
}

} // namespace Tolvane::UI
