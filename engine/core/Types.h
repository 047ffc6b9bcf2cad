#pragma once
// Plain value types shared by the engine and the game: vectors, cells, colours, rotations.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace Engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Int2 = glm::ivec2;
using Quat = glm::quat;
using Mat4 = glm::mat4;

// Colour with float channels in 0..1; .r .g .b .a name the channels.
using Rgba = glm::vec4;

namespace Colors {
inline constexpr Rgba White{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Rgba Black{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Rgba Clear{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Rgba Red{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Rgba Green{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Rgba Blue{0.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Rgba Yellow{1.0f, 0.92f, 0.016f, 1.0f};
} // namespace Colors

// Linear interpolation with t clamped to 0..1, as every tween in the game expects.
inline float Lerp(float a, float b, float t) {
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    return a + (b - a) * t;
}
template <typename V> V LerpV(const V& a, const V& b, float t) {
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    return a + (b - a) * t;
}

} // namespace Engine
