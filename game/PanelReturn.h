#pragma once
// Leaving a panel that was shown over another screen: panels close, and a finished block game gets
// its game-over panel back (the game is not recorded again); otherwise the focus returns to the
// control the panel was opened from, or the screen's first button. PanelBack lets a panel say what Escape
// or the gamepad's back button does while it is open.

#include "engine/core/Component.h"

#include <functional>

namespace Tolvane {

void ReturnFromPanel();
// Notes the focused control of the screen (not of a panel) a panel is opened from; ReturnFromPanel
// gives the focus back to it.
void RememberFocus();

class PanelBack : public Engine::Component {
public:
    std::function<void()> action;
};

} // namespace Tolvane
