#pragma once
// Conversions between float colours (0..1) and 8-bit channels.

#include "engine/core/Types.h"

#include <cstdint>

namespace Engine {

inline std::uint8_t ToByte(float v) {
    v = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
    return static_cast<std::uint8_t>(v * 255.0f + 0.5f);
}
inline float FromByte(std::uint8_t b) {
    return static_cast<float>(b) / 255.0f;
}

} // namespace Engine
