#pragma once
// Leaving a panel that was shown over another screen: panels close, and a finished block game gets
// its game-over panel back (the game is not recorded again). PanelBack lets a panel say what Escape
// or the gamepad's back button does while it is open.

#include "engine/core/Component.h"

#include <functional>

namespace Tolvane {

void ReturnFromPanel();

class PanelBack : public Engine::Component {
public:
    std::function<void()> action;
};

} // namespace Tolvane
