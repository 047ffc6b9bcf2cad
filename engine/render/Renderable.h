#pragma once
// Base of the components the renderer draws in the world pass (sprites, meshes, lines, text). The
// renderer orders them by sorting order, then hierarchy order, and asks each to append its
// triangles, already projected to screen pixels, to the frame's draw list.

#include "engine/core/Component.h"
#include "engine/core/Types.h"

namespace Engine {

class Camera;
class DrawList;
class MeshQueue;
class Renderable;
class TextRenderer;

// What a renderable needs to draw itself this frame.
struct WorldDrawContext {
    DrawList& list;
    Mat4 worldToScreen;             // world point -> screen pixels (top-left origin, y down) in x and y
    Vec2 screenSize;                // pixels
    float pixelsPerUnit;            // screen pixels per world unit
    TextRenderer* text;             // null when no text renderer exists
    const Camera* camera = nullptr; // the camera drawing this pass
    MeshQueue* meshes = nullptr;    // where mesh renderers put their triangles

    // Sets camera and mesh queue for a pass. Through a perspective camera, flat renderables are
    // drawn as seen at their own depth (exact for those parallel to the view plane), and
    // worldToScreen and pixelsPerUnit hold at the depth of the world origin (10 units when it is
    // behind the camera).
    void UseCamera(const Camera& cam, MeshQueue* queue);
    // Called before each renderable draws: a renderable that is not a mesh first flushes the
    // meshes queued before it. Finish flushes the rest.
    void BeginItem(const Renderable& r);
    void Finish();

    Mat4 ObjectToScreen(const Component& c) const;
    // World to screen pixels through a perspective camera, linearised at a view depth.
    Mat4 PerspectiveAt(float depth) const;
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
    // True for renderers that queue depth-sorted triangles in context.meshes.
    virtual bool QueuesMeshes() const { return false; }

private:
    int m_sortingOrder = 0;
};

} // namespace Engine
