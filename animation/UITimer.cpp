/*
 * Enabling loads the full time into `dt`; each frame then takes off its step and shows what is
 * left. The image gets a fraction, so 2.5 s left of 10 fills 0.25.
 */
#include "animation/UITimer.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/culture/Culture.h"

#include <algorithm>

namespace Tolvane::UI {

void Timer::Start() {
    image = GetComponent<Engine::UI::Image>();
    timerText = GetComponentInChildren<Engine::UI::Text>();
    if (!image)
        Engine::Log::Error("Timer needs an Image on its own object to show the countdown", this);
}

void Timer::OnEnable() {
    dt = time;
}

void Timer::Update() {
    dt -= GetRuntime().DeltaTime();
    // A countdown of no length is over at once.
    const float fraction = time > 0.0f ? std::clamp(dt / time, 0.0f, 1.0f) : 0.0f;
    if (Engine::UI::Image* i = image.Get())
        i->SetFillAmount(fraction);
    if (Engine::UI::Text* t = timerText.Get())
        t->SetText(Engine::Culture::Format("{0:F0}", dt));
    // Comes last, so listeners run after the image and the text show this frame's value.
    if (fraction <= 0.0f)
        OnTimerEvent.Invoke();
}

} // namespace Tolvane::UI
