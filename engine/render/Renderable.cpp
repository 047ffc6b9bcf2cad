#include "engine/render/Renderable.h"

#include "engine/core/Transform.h"

namespace Engine {

Mat4 WorldDrawContext::ObjectToScreen(const Component& c) const {
    return worldToScreen * c.GetTransform().LocalToWorldMatrix();
}

bool WorldDrawContext::OffScreen(const Vec2 (&c)[4]) const {
    const auto all = [&](auto pred) { return pred(c[0]) && pred(c[1]) && pred(c[2]) && pred(c[3]); };
    return all([](Vec2 p) { return p.x < 0.0f; }) || all([](Vec2 p) { return p.y < 0.0f; }) ||
           all([&](Vec2 p) { return p.x > screenSize.x; }) || all([&](Vec2 p) { return p.y > screenSize.y; });
}

} // namespace Engine
