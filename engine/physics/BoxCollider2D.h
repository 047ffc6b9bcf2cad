#pragma once
// An axis-aligned box in the object's local space: size (before the object's scale) around the offset.

#include "engine/physics/Collider2D.h"

namespace Engine {

class BoxCollider2D : public Collider2D {
public:
    Vec2 Size() const { return m_size; }
    void SetSize(const Vec2& size);

protected:
    ShapeDesc Shape() const override;
    const char* TypeName() const override { return "BoxCollider2D"; }

private:
    Vec2 m_size{1.0f, 1.0f};
};

} // namespace Engine
