#pragma once
// Queries against the physics world of the current runtime. Changed transforms are synced first,
// so the queries also hold before the first physics step.

#include "engine/core/Layers.h"
#include "engine/core/Types.h"

#include <vector>

namespace Engine {

class Collider2D;

class Physics2D {
public:
    // The collider containing the point on an active object whose layer bit is in layerMask (first
    // in hierarchy order when several do), or null.
    static Collider2D* OverlapPoint(const Vec2& point, int layerMask = LayerMask::Everything);
    static std::vector<Collider2D*> OverlapPointAll(const Vec2& point, int layerMask = LayerMask::Everything);
};

} // namespace Engine
