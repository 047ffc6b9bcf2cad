#pragma once
// Announces the item the player chose on an item list.

#include "economy/VirtualItem.h"
#include "engine/core/Signal.h"

namespace Tolvane {

class SelectedItemEvent : public Engine::Signal<VirtualItem*> {};

} // namespace Tolvane
