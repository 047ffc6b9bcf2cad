#pragma once
// Conversions between the engine's vectors and rotations and Box2D's (internal to the physics module).

#include "engine/core/Types.h"

#include <box2d/b2_math.h>
#include <cmath>

namespace Engine::Physics2DMath {

inline b2Vec2 ToB2(const Vec2& v) {
    return {v.x, v.y};
}
inline Vec2 FromB2(const b2Vec2& v) {
    return {v.x, v.y};
}

// Rotation about the world z axis, in radians, of where the rotation turns the x axis.
inline float ZAngle(const Quat& q) {
    const Vec3 x = q * Vec3(1.0f, 0.0f, 0.0f);
    if (x.x * x.x + x.y * x.y > 1e-12f)
        return std::atan2(x.y, x.x);
    const Vec3 y = q * Vec3(0.0f, 1.0f, 0.0f); // x points along z: read the turn from the y axis
    return std::atan2(-y.x, y.y);
}

} // namespace Engine::Physics2DMath
