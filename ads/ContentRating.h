#pragma once
// The highest content rating an ad request allows.

#include <cstdint>

namespace Tolvane {

enum class ContentRating : std::int32_t { G = 0, PG = 1, T = 2, MA = 3 };

} // namespace Tolvane
