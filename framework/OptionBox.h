#pragma once
// OptionBox: a modal box with a text and one button per choice, answering with the chosen Option.
// Button i is wired to OnSelectOption(i) in scene data and has a text label among its children.
// With more options than buttons the first ones are shown and a warning is logged. The box may show
// after a delay of scaled time; a pausing box shows at once (a delay would wait on the stopped time).
// The component must sit on an active object (its delayed showing is a timed routine).

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/Option.h"

#include <functional>
#include <string>
#include <vector>

namespace Tolvane {

class OptionBox : public Engine::Component {
public:
    using Callback = std::function<void(const Option&)>;

    Engine::Handle<Engine::SceneObject> panel;
    Engine::Handle<Engine::UI::Text> textbox;
    std::vector<Engine::Handle<Engine::UI::Button>> buttons;

    // Replaces any open box; a showing still pending from an earlier Show is dropped.
    void Show(const std::string& message, std::vector<Option> options, Callback callback, float delay,
              bool pause);
    // An index without an option is reported and ignored.
    void OnSelectOption(int index);
    void SetVisible();

private:
    Engine::Routine ShowAfter(float delay);
    void CancelDelayedShow();

    Callback callback;
    bool _pause = false;
    std::vector<Option> _options;
    Engine::RoutineId m_delayedShow = 0;
};

} // namespace Tolvane
