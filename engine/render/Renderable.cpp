/*
 * Prepares the projection that world renderables share during a pass and decides when queued mesh
 * triangles reach the draw list. UseCamera comes first, BeginItem before each item's Draw, and
 * Finish last. Flat items project through ObjectToScreen, which in perspective builds a matrix for
 * the item's own depth, while an orthographic camera keeps the one matrix given at construction.
 */
#include "engine/render/Renderable.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshQueue.h"

namespace Engine {

namespace {
constexpr float kFallbackDepth = 10.0f;
}

void WorldDrawContext::UseCamera(const Camera& cam, MeshQueue* queue) {
    camera = &cam;
    meshes = queue;
    // Comes before the orthographic return, since both kinds of camera use the queue.
    if (meshes)
        meshes->Begin();
    if (cam.Orthographic())
        return;
    const Vec3 origin = cam.WorldToCameraMatrix() * Vec4(0.0f, 0.0f, 0.0f, 1.0f);
    const float depth = origin.z > cam.NearClipPlane() ? origin.z : kFallbackDepth;
    worldToScreen = PerspectiveAt(depth);
    pixelsPerUnit = static_cast<float>(cam.PixelHeight()) / (2.0f * cam.HalfExtentsAt(depth).y);
}

Mat4 WorldDrawContext::PerspectiveAt(float depth) const {
    // Camera space (x, y) at this depth to pixels, top-left origin, y down.
    const Vec2 half = camera->HalfExtentsAt(depth);
    const float pw = static_cast<float>(camera->PixelWidth());
    const float ph = static_cast<float>(camera->PixelHeight());
    Mat4 s(1.0f);
    // Pixels per unit at this depth: 800 pixels across a half width of 4 gives 100. The y scale is
    // negative to turn y downwards.
    s[0][0] = pw / (2.0f * half.x);
    s[1][1] = -ph / (2.0f * half.y);
    s[3][0] = camera->PixelX() + 0.5f * pw;
    s[3][1] = screenSize.y - camera->PixelY() - 0.5f * ph;
    return s * camera->WorldToCameraMatrix();
}

void WorldDrawContext::BeginItem(const Renderable& r) {
    // Consecutive mesh renderers stay queued together so that their triangles can be sorted
    // against each other.
    if (meshes && !r.QueuesMeshes())
        meshes->Flush(list);
}

void WorldDrawContext::Finish() {
    if (meshes)
        meshes->Flush(list);
}

Mat4 WorldDrawContext::ObjectToScreen(const Component& c) const {
    if (camera && !camera->Orthographic()) {
        const Mat4 model = c.GetTransform().LocalToWorldMatrix();
        const Vec3 origin = camera->WorldToCameraMatrix() * model[3];
        // Origins nearer than the near plane, or behind the eye, are projected as if on it, which
        // avoids extents taken at a zero or negative depth.
        const float depth = origin.z > camera->NearClipPlane() ? origin.z : camera->NearClipPlane();
        return PerspectiveAt(depth) * model;
    }
    return worldToScreen * c.GetTransform().LocalToWorldMatrix();
}

bool WorldDrawContext::OffScreen(const Vec2 (&c)[4]) const {
    // All four corners must be past the same edge; a shape with corners beyond different edges may
    // still cross the screen.
    const auto all = [&](auto pred) { return pred(c[0]) && pred(c[1]) && pred(c[2]) && pred(c[3]); };
    return all([](Vec2 p) { return p.x < 0.0f; }) || all([](Vec2 p) { return p.y < 0.0f; }) ||
           all([&](Vec2 p) { return p.x > screenSize.x; }) || all([&](Vec2 p) { return p.y > screenSize.y; });
}

} // namespace Engine
