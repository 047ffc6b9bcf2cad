/*
 * Hands both the restart on enabling and the per-frame fade to CanvasAlphaFade, with m_delay and
 * m_duration as the working counters.
 */
#include "animation/FadeOutCanvas.h"

#include "animation/CanvasAlphaFade.h"

namespace Tolvane::UI {

void FadeOutCanvas::OnEnable() {
    CanvasAlphaFade::Begin(*this, delay, m_delay, m_duration, 1.0f);
}

void FadeOutCanvas::Update() {
    CanvasAlphaFade::Advance(*this, duration, m_delay, m_duration, 1.0f, 0.0f);
}

} // namespace Tolvane::UI
