/*
 * Converts points between world, viewport and screen space, and finds the main camera. Screen
 * conversions go through viewport units, using the clipped rectangle's pixel offset and size, and
 * viewport conversions scale by HalfExtentsAt. That method holds the difference between the two
 * projections' extents, so both directions of a conversion agree. The matrix is built from the
 * transform on request and nothing is cached, so a change to the camera or the screen size shows
 * in the next call.
 */
#include "engine/render/Camera.h"

#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace Engine {

namespace {
// One side of the rectangle clipped to 0..1; the value as set when nothing is cut, so an unclipped
// camera keeps its exact pixel size.
void ClipSpan(float start, float length, float& outStart, float& outLength) {
    const float a = std::clamp(start, 0.0f, 1.0f);
    const float b = std::clamp(start + length, 0.0f, 1.0f);
    if (a == start && b == start + length) {
        outStart = start;
        outLength = length;
        return;
    }
    // A span from -0.25 of length 0.75 becomes 0 to 0.5; one that lies wholly off screen collapses
    // to length 0.
    outStart = a;
    outLength = b > a ? b - a : 0.0f;
}

// A depth this close to the camera plane is treated as this far, so projections stay finite.
constexpr float kMinDepth = 1e-6f;
} // namespace

void Camera::SetFieldOfView(float degrees) {
    // The limits keep the tangent in HalfExtentsAt usable: at 0 degrees the extents would be zero
    // and CameraToViewport would divide by them, and towards 180 they grow without bound.
    m_fieldOfView = std::isfinite(degrees) ? std::clamp(degrees, 1.0f, 179.0f) : 60.0f;
}

void Camera::SetNearClipPlane(float distance) {
    // The near distance must stay above zero because a perspective ray takes its direction from
    // the camera position to a point on this plane.
    m_near = std::isfinite(distance) && distance > 1e-4f ? distance : 1e-4f;
}

ViewportRect Camera::ClippedRect() const {
    ViewportRect r;
    ClipSpan(m_rect.x, m_rect.width, r.x, r.width);
    ClipSpan(m_rect.y, m_rect.height, r.y, r.height);
    return r;
}

int Camera::PixelWidth() const {
    // Rounds to the nearest pixel, and the minimum of 1 keeps Aspect and the screen conversions
    // from dividing by zero, even for a viewport clipped away.
    int w = static_cast<int>(ClippedRect().width * static_cast<float>(Screen::Width()) + 0.5f);
    return w > 0 ? w : 1;
}
int Camera::PixelHeight() const {
    int h = static_cast<int>(ClippedRect().height * static_cast<float>(Screen::Height()) + 0.5f);
    return h > 0 ? h : 1;
}
float Camera::PixelX() const {
    return ClippedRect().x * static_cast<float>(Screen::Width());
}
float Camera::PixelY() const {
    return ClippedRect().y * static_cast<float>(Screen::Height());
}

float Camera::Aspect() const {
    return static_cast<float>(PixelWidth()) / static_cast<float>(PixelHeight());
}

Vec2 Camera::HalfExtentsAt(float depth) const {
    // A 60 degree view at depth 10 has a half height of 10 * tan(30°), about 5.77; an orthographic
    // size of 5 gives 5 at any depth.
    const float halfH = m_orthographic ? m_orthographicSize
                                       : depth * std::tan(m_fieldOfView * 0.5f * glm::pi<float>() / 180.0f);
    return {halfH * Aspect(), halfH};
}

float Camera::UnitsPerPixel() const {
    return 2.0f * HalfExtentsAt(1.0f).y / static_cast<float>(PixelHeight());
}

Mat4 Camera::WorldToCameraMatrix() const {
    const Transform& t = GetTransform();
    // The conjugate inverts a rotation only for a unit quaternion, hence the normalise first.
    const Mat4 rot = glm::mat4_cast(glm::conjugate(glm::normalize(t.Rotation())));
    Mat4 m = rot;
    const Vec3 p = t.Position();
    // The move to the camera's origin happens before the rotation, so the translation column is
    // the rotated negative position.
    m[3] = rot * Vec4(-p, 1.0f);
    m[3][3] = 1.0f;
    return m;
}

Vec3 Camera::CameraToViewport(const Vec3& c) const {
    // Only the divisor is adjusted: the returned z is the real depth, and points clearly behind
    // the camera keep their negative depth, which mirrors their x and y.
    const float depth = m_orthographic ? 1.0f : (std::abs(c.z) < kMinDepth ? kMinDepth : c.z);
    const Vec2 half = HalfExtentsAt(depth);
    return {c.x / (2.0f * half.x) + 0.5f, c.y / (2.0f * half.y) + 0.5f, c.z};
}

Vec3 Camera::ViewportToWorldPoint(const Vec3& v) const {
    const Transform& t = GetTransform();
    const Vec2 half = HalfExtentsAt(v.z);
    // Viewport 0.5 is the centre, so x = 1 lies half.x to the right of the view axis and x = 0 the
    // same distance to the left.
    return t.Position() + t.Right() * ((v.x - 0.5f) * 2.0f * half.x) +
           t.Up() * ((v.y - 0.5f) * 2.0f * half.y) + t.Forward() * v.z;
}

Vec3 Camera::WorldToViewportPoint(const Vec3& w) const {
    const Transform& t = GetTransform();
    const Vec3 d = w - t.Position();
    return CameraToViewport({glm::dot(d, t.Right()), glm::dot(d, t.Up()), glm::dot(d, t.Forward())});
}

Ray Camera::ViewportPointToRay(const Vec3& v) const {
    // The caller's z is ignored; the near distance takes its place.
    const Vec3 start = ViewportToWorldPoint({v.x, v.y, m_near});
    if (m_orthographic)
        return {start, GetTransform().Forward()};
    return {start, start - GetTransform().Position()};
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& s) const {
    const Vec3 v{(s.x - PixelX()) / static_cast<float>(PixelWidth()),
                 (s.y - PixelY()) / static_cast<float>(PixelHeight()), s.z};
    return ViewportToWorldPoint(v);
}

Vec3 Camera::WorldToScreenPoint(const Vec3& w) const {
    const Vec3 v = WorldToViewportPoint(w);
    return {PixelX() + v.x * static_cast<float>(PixelWidth()),
            PixelY() + v.y * static_cast<float>(PixelHeight()), v.z};
}

Ray Camera::ScreenPointToRay(const Vec3& s) const {
    return ViewportPointToRay({(s.x - PixelX()) / static_cast<float>(PixelWidth()),
                               (s.y - PixelY()) / static_cast<float>(PixelHeight()), 0.0f});
}

// When several cameras qualify, the first in hierarchy order wins, whatever their Depth. Callers
// must handle null, which is also the answer when there is no current runtime.
Camera* Camera::Main() {
    Runtime* rt = Runtime::CurrentOrNull();
    if (!rt)
        return nullptr;
    // Walks the cached hierarchy-order list: called every frame, so it must not allocate.
    for (Component* c : rt->ComponentsInOrder())
        if (auto* cam = dynamic_cast<Camera*>(c))
            if (!cam->IsDestroyed() && cam->Enabled() && cam->GetSceneObject()->ActiveInHierarchy() &&
                cam->GetSceneObject()->CompareTag("MainCamera"))
                return cam;
    return nullptr;
}

} // namespace Engine
