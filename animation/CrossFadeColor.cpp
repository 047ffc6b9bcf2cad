/*
 * OnEnable looks up the image, paints the start color and clears the clock; Update then blends by
 * elapsed time.
 */
#include "animation/CrossFadeColor.h"

#include "animation/MoveProgress.h"
#include "engine/core/Runtime.h"

namespace Tolvane::UI {

void CrossFadeColor::OnEnable() {
    m_image = GetComponent<Engine::UI::Image>();
    if (Engine::UI::Image* image = m_image.Get())
        image->SetColor(startColor);
    m_dt = 0.0f;
    m_complete = false;
}

void CrossFadeColor::Update() {
    if (m_complete)
        return;
    m_dt += GetRuntime().DeltaTime();
    if (Engine::UI::Image* image = m_image.Get())
        image->SetColor(Engine::LerpV(startColor, targetColor, MoveProgress(m_dt, duration)));
    // Set after the color, so the last frame is still painted before Update goes idle.
    if (duration <= m_dt)
        m_complete = true;
}

} // namespace Tolvane::UI
