/*
 * Supplies a circle's unscaled radius to the base collider, which rebuilds on each change.
 */
#include "engine/physics/CircleCollider2D.h"

namespace Engine {

void CircleCollider2D::SetRadius(float radius) {
    m_radius = radius;
    ShapeChanged();
}

Collider2D::ShapeDesc CircleCollider2D::Shape() const {
    ShapeDesc s;
    s.circle = true;
    s.radius = m_radius;
    return s;
}

} // namespace Engine
