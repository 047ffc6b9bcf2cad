#pragma once
// A circle around the offset; the radius grows with the larger of the object's x and y scale.

#include "engine/physics/Collider2D.h"

namespace Engine {

class CircleCollider2D : public Collider2D {
public:
    float Radius() const { return m_radius; }
    void SetRadius(float radius);

protected:
    ShapeDesc Shape() const override;
    const char* TypeName() const override { return "CircleCollider2D"; }

private:
    float m_radius = 0.5f;
};

} // namespace Engine
