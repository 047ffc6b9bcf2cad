/*
 * Draws all values from one shared generator with a fixed starting seed, so runs making the same
 * calls repeat the same sequence until InitState reseeds it.
 */
#include "engine/core/Random.h"

namespace Engine {

namespace {
std::mt19937 g_generator{12345u};
}

void Random::InitState(std::uint32_t seed) {
    g_generator.seed(seed);
}

std::mt19937& Random::Generator() {
    return g_generator;
}

int Random::Range(int min, int max) {
    if (max <= min)
        return min;
    // The distribution includes both ends, hence max - 1: Range(0, 3) gives 0, 1 or 2.
    std::uniform_int_distribution<int> dist(min, max - 1);
    return dist(g_generator);
}

float Random::Value() {
    // Draw from 24 bits so that both 0 and 1 are reachable exactly.
    constexpr std::uint32_t steps = (1u << 24);
    // The remainder runs from 0 to 16777216, which divides to exactly 0 and 1 at the ends.
    std::uint32_t r = g_generator() % (steps + 1u);
    return static_cast<float>(r) / static_cast<float>(steps);
}

float Random::Range(float min, float max) {
    return min + (max - min) * Value();
}

} // namespace Engine
