#pragma once
// What the autoplay bots share: finding a button by name and tapping it where a person would, with
// scripted pointer input.

#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"

#include <string>

namespace Tolvane::BotTaps {

// The first active button of that name, or null.
Engine::UI::Button* FindButton(Engine::Runtime& rt, const std::string& name);
// Taps the centre of the button's rectangle on screen; false when there is no such button.
bool TapButton(Engine::Runtime& rt, const std::string& name);

} // namespace Tolvane::BotTaps
