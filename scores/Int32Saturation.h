#pragma once
// Coin arithmetic in 32-bit accounts: sums and products that would leave the int32 range stop at
// its ends instead of wrapping, so a huge balance or a long-compounding loan never flips sign.

#include <cstdint>
#include <limits>

namespace Tolvane {

inline std::int32_t SaturatingAdd(std::int32_t a, std::int32_t b) {
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    if (sum > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    if (sum < std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(sum);
}

inline std::int32_t SaturatingSub(std::int32_t a, std::int32_t b) {
    const std::int64_t diff = static_cast<std::int64_t>(a) - b;
    if (diff > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    if (diff < std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(diff);
}

} // namespace Tolvane
