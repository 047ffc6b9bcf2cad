#pragma once
// Announces a balance write: the account's name and its new balance.

#include "engine/core/Signal.h"

#include <string>

namespace Tolvane {

class BankUpdateEvent : public Engine::Signal<const std::string&, int> {};

} // namespace Tolvane
