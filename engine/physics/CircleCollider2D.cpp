#include "engine/physics/CircleCollider2D.h"

namespace Engine {

void CircleCollider2D::SetRadius(float radius) {
    m_radius = radius;
    ShapeChanged();
}

Collider2D::ShapeSpec CircleCollider2D::Shape() const {
    ShapeSpec s;
    s.circle = true;
    s.radius = m_radius;
    return s;
}

} // namespace Engine
