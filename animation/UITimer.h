#pragma once
// Tolvane::UI::Timer: a countdown of `time` seconds of scaled time shown by emptying the fill of the
// image on its object and, if a text sits among its children, the whole seconds left. Once run out it
// raises OnTimerEvent on every frame until it is disabled; every enabling restarts the countdown.

#include "animation/UITimerEvent.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Tolvane::UI {

class Timer : public Engine::Component {
public:
    float time = 0.0f; // seconds; must be above 0
    UITimerEvent OnTimerEvent;

    void Start() override;
    void OnEnable() override;
    void Update() override;

private:
    Engine::Handle<Engine::UI::Image> image;    // required, on the same object
    Engine::Handle<Engine::UI::Text> timerText; // optional, among the children
    float dt = 0.0f;                            // seconds left
};

} // namespace Tolvane::UI
