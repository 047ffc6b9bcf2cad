/*
 * Start and outside callers both go through SetFillAmount, which stores the fraction and refreshes
 * the parts that are set.
 */
#include "animation/ProgressBar.h"

#include "engine/core/SceneObject.h"
#include "engine/culture/Culture.h"

namespace Tolvane::UI {

void ProgressBar::SetFillAmount(float value) {
    fill = value;
    if (Engine::UI::Image* i = image.Get())
        i->SetFillAmount(value);
    // The label rounds to whole percents while the image gets the exact fraction: 0.456 reads
    // "46%".
    if (Engine::UI::Text* t = text.Get())
        t->SetText(Engine::Culture::Format("{0:F0}%", fill * 100.0f));
}

void ProgressBar::Start() {
    SetFillAmount(fill);
    if (!image)
        image = GetComponent<Engine::UI::Image>();
    if (!text)
        text = GetComponentInChildren<Engine::UI::Text>();
}

} // namespace Tolvane::UI
