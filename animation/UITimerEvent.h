#pragma once
// UITimerEvent: raised by a UI Timer on every frame once its countdown has run out.

#include "engine/core/Signal.h"

namespace Tolvane::UI {

class UITimerEvent : public Engine::Signal<> {};

} // namespace Tolvane::UI
