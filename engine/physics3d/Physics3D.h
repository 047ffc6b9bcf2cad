#pragma once
// Queries against the 3D physics world of the current runtime. Changed transforms are synced first,
// so the queries also hold before the first physics step.

#include "engine/core/Layers.h"
#include "engine/core/Ray.h"
#include "engine/physics3d/Collision.h"

#include <limits>

namespace Engine {

class Physics3D {
public:
    // The nearest collider the ray meets within maxDistance whose object's layer bit is in
    // layerMask (triggers too unless hitTriggers is false); false when none (or no world).
    static bool Raycast(const Ray& ray, RaycastHit& hit,
                        float maxDistance = std::numeric_limits<float>::infinity(),
                        int layerMask = LayerMask::Everything, bool hitTriggers = true);
};

} // namespace Engine
