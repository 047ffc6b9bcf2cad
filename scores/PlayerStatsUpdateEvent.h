#pragma once
// Announces the key whose stored statistic has just changed.

#include "engine/core/Signal.h"

#include <string>

namespace Tolvane {

class PlayerStatsUpdateEvent : public Engine::Signal<const std::string&> {};

enum class PlayerStatsType : std::int32_t { BOOL = 0, INT = 1, FLOAT = 2, STRING = 3 };

} // namespace Tolvane
