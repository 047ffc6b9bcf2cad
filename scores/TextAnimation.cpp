/*
 * Moves a count forward each frame, writes the number reached to the object's text, and destroys
 * only its own component when done. Init sets the range but leaves the elapsed time alone, so it
 * belongs before the first Update.
 */
#include "scores/TextAnimation.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Types.h"
#include "engine/culture/Culture.h"
#include "engine/ui/Text.h"
#include "scores/WholeNumber.h"

namespace Tolvane::UI {

void TextAnimation::Init(float duration, float startValue, float endValue, const std::string& textFormat) {
    time = duration;
    start = startValue;
    end = endValue;
    format = textFormat;
}

void TextAnimation::Update() {
    dt += GetRuntime().DeltaTime();
    auto* text = GetComponent<Engine::UI::Text>();
    // A count of no length is already at its end (and never divides by zero).
    const float fraction = time > 0.0f ? dt / time : 1.0f;
    // Counting from 100 to 400 over 3 seconds shows 250 at 1.5 seconds.
    if (text) {
        Engine::Culture::FormatInto(m_line, format, WholeNumber(Engine::Lerp(start, end, fraction)));
        text->AssignText(m_line);
    }
    // The last frame seldom lands exactly on the end, so the end value is written once more.
    if (dt > time) {
        if (text) {
            Engine::Culture::FormatInto(m_line, format, WholeNumber(end));
            text->AssignText(m_line);
        }
        GetRuntime().Destroy(this);
    }
}

} // namespace Tolvane::UI
