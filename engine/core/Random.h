#pragma once
// The one seedable random generator. Integer ranges exclude the upper bound;
// float ranges and the unit value include both ends.

#include <cstdint>
#include <random>

namespace Engine {

class Random {
public:
    static void InitState(std::uint32_t seed);
    // min <= result < max; returns min when max <= min.
    static int Range(int min, int max);
    // min <= result <= max.
    static float Range(float min, float max);
    // 0 <= result <= 1.
    static float Value();
    static std::mt19937& Generator();
};

} // namespace Engine
