#pragma once
// DebugOnGuiButton: an immediate-mode button drawn only in development builds for debug actions.

#include "engine/core/Component.h"
#include "engine/core/Signal.h"
#include "engine/ui/UITypes.h"

#include <string>

namespace Tolvane {

class DebugOnGuiButton : public Engine::Component {
public:
    std::string label;
    Engine::UI::Rect rect; // screen pixels from the top-left
    Engine::Signal<> onClickEvent;

    void OnGUI() override;
};

} // namespace Tolvane
