#pragma once
// The whole number a counting label shows for a float: truncated toward zero, saturated at the ends
// of int32 (and 0 for NaN) where a plain cast would be undefined.

#include <cmath>
#include <cstdint>

namespace Tolvane {

inline std::int32_t WholeNumber(float v) {
    if (std::isnan(v))
        return 0;
    if (v >= 2147483648.0f)
        return INT32_MAX;
    if (v <= -2147483648.0f)
        return INT32_MIN;
    return static_cast<std::int32_t>(v);
}

} // namespace Tolvane
