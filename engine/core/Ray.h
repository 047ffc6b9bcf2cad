#pragma once
// A ray (origin and unit direction) and an infinite plane (unit normal and distance from the origin
// along it), with the plane/ray intersection the camera's pointer conversions and the cursor use.

#include "engine/core/Types.h"

#include <cmath>
#include <glm/geometric.hpp>

namespace Engine {

struct Ray {
    Vec3 origin{0.0f};
    Vec3 direction{0.0f, 0.0f, 1.0f};

    Ray() = default;
    // The direction is normalised; a zero direction stays zero (such a ray meets nothing).
    Ray(const Vec3& o, const Vec3& d) : origin(o), direction(Normalised(d)) {}
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }

    static Vec3 Normalised(const Vec3& d) {
        const float len = glm::length(d);
        return len > 0.0f && std::isfinite(len) ? d / len : Vec3(0.0f);
    }
};

struct Plane {
    Vec3 normal{0.0f, 0.0f, 1.0f};
    float distance = 0.0f; // dot(normal, p) + distance = 0 for points p on the plane

    Plane() = default;
    // The plane through `point` with normal `n` (normalised).
    Plane(const Vec3& n, const Vec3& point)
        : normal(Ray::Normalised(n)), distance(-glm::dot(normal, point)) {}

    float GetDistanceToPoint(const Vec3& p) const { return glm::dot(normal, p) + distance; }

    // Where the ray meets the plane: true with `enter` the distance along the ray when it meets it
    // in front of its origin. A ray parallel to the plane (or with no direction) gives false and
    // `enter` 0; one pointing away gives false and the (negative) distance behind the origin.
    bool Raycast(const Ray& ray, float& enter) const {
        const float denom = glm::dot(normal, ray.direction);
        if (std::abs(denom) < 1e-6f) {
            enter = 0.0f;
            return false;
        }
        enter = -(glm::dot(normal, ray.origin) + distance) / denom;
        return enter >= 0.0f;
    }
};

} // namespace Engine
