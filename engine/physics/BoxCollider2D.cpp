/*
 * Supplies a box's unscaled size to the base collider, which rebuilds on each change.
 */
#include "engine/physics/BoxCollider2D.h"

namespace Engine {

void BoxCollider2D::SetSize(const Vec2& size) {
    m_size = size;
    ShapeChanged();
}

Collider2D::ShapeDesc BoxCollider2D::Shape() const {
    ShapeDesc s;
    s.size = m_size;
    return s;
}

} // namespace Engine
