#pragma once
// Base of the components the renderer draws in the world pass (sprites, meshes, lines, text). The
// renderer orders them by sorting order, then hierarchy order, and asks each to append its
// triangles, already projected to screen pixels, to the frame's draw list.

#include "engine/core/Component.h"
#include "engine/core/Types.h"

namespace Engine {

class DrawList;
class TextRenderer;

// What a renderable needs to draw itself this frame.
struct WorldDrawContext {
    DrawList& list;
    Mat4 worldToScreen;  // world point -> screen pixels (top-left origin, y down) in x and y
    Vec2 screenSize;     // pixels
    float pixelsPerUnit; // screen pixels per world unit
    TextRenderer* text;  // null when no text renderer exists

    Mat4 ObjectToScreen(const Component& c) const;
    static Vec2 Project(const Mat4& m, Vec2 local) {
        return {m[0][0] * local.x + m[1][0] * local.y + m[3][0],
                m[0][1] * local.x + m[1][1] * local.y + m[3][1]};
    }
    static Vec2 Project(const Mat4& m, const Vec3& p) {
        return {m[0][0] * p.x + m[1][0] * p.y + m[2][0] * p.z + m[3][0],
                m[0][1] * p.x + m[1][1] * p.y + m[2][1] * p.z + m[3][1]};
    }
    // True when the four corners lie wholly outside the screen on one side.
    bool OffScreen(const Vec2 (&corners)[4]) const;
};

class Renderable : public Component {
public:
    // Lower orders draw first (further back).
    int SortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int order) { m_sortingOrder = order; }

    virtual void Draw(WorldDrawContext& context) = 0;

private:
    int m_sortingOrder = 0;
};

} // namespace Engine
