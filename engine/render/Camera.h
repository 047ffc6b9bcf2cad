#pragma once
// The camera: orthographic (the 2D game's view) or perspective. It looks along its transform's
// forward axis (+z unrotated) with its up axis up on screen, and honours its world rotation in both
// projections (Transform::LookAt turns it towards a target). The orthographic size is half the
// visible height in world units; the field of view is the vertical angle in degrees.
//
// The viewport rectangle is in normalised screen units (0..1, lower-left origin) and is clipped to
// the screen; the clipped rectangle is what the camera draws into and what its conversions mean,
// and the aspect comes from it. Screen points are pixels from the lower-left corner of the screen
// plus a depth: world units along the view axis from the camera.

#include "engine/core/Component.h"
#include "engine/core/Ray.h"
#include "engine/core/Types.h"

namespace Engine {

struct ViewportRect {
    float x = 0.0f, y = 0.0f, width = 1.0f, height = 1.0f; // normalised units
};

class Camera : public Component {
public:
    bool Orthographic() const { return m_orthographic; }
    void SetOrthographic(bool orthographic) { m_orthographic = orthographic; }
    float OrthographicSize() const { return m_orthographicSize; }
    void SetOrthographicSize(float size) { m_orthographicSize = size; }
    // Vertical field of view of the perspective projection, degrees (kept within 1..179).
    float FieldOfView() const { return m_fieldOfView; }
    void SetFieldOfView(float degrees);
    // Distances along the view axis; nothing nearer than the near plane is drawn (meshes are clipped
    // against it) and nothing wholly beyond the far plane.
    float NearClipPlane() const { return m_near; }
    void SetNearClipPlane(float distance);
    float FarClipPlane() const { return m_far; }
    void SetFarClipPlane(float distance) { m_far = distance; }

    // Width ÷ height of the camera's part of the screen.
    float Aspect() const;
    // The rectangle as set, and as clipped to the screen.
    ViewportRect Rect() const { return m_rect; }
    void SetRect(const ViewportRect& r) { m_rect = r; }
    ViewportRect ClippedRect() const;
    Rgba BackgroundColor() const { return m_background; }
    void SetBackgroundColor(const Rgba& c) { m_background = c; }
    // Cameras draw in ascending depth.
    float Depth() const { return m_depth; }
    void SetDepth(float d) { m_depth = d; }

    int PixelWidth() const;
    int PixelHeight() const;
    float PixelX() const; // lower-left of the clipped viewport in screen pixels
    float PixelY() const;

    Vec3 ScreenToWorldPoint(const Vec3& screen) const;
    // x, y in screen pixels; z the depth along the view axis (negative behind the camera).
    Vec3 WorldToScreenPoint(const Vec3& world) const;
    Vec3 ViewportToWorldPoint(const Vec3& viewport) const;
    Vec3 WorldToViewportPoint(const Vec3& world) const;
    // The view ray through a screen point, starting on the near plane: parallel to the view axis
    // for an orthographic camera, from the camera's position outwards for a perspective one.
    Ray ScreenPointToRay(const Vec3& screen) const;
    Ray ViewportPointToRay(const Vec3& viewport) const;
    // World units per screen pixel (orthographic; at unit depth for a perspective camera).
    float UnitsPerPixel() const;

    // World to camera space (x right, y up, z along the view axis; the transform's scale ignored).
    Mat4 WorldToCameraMatrix() const;
    // Camera space to viewport units (x, y in 0..1 across the viewport, z the depth), for a point in
    // front of the camera.
    Vec3 CameraToViewport(const Vec3& cameraSpace) const;
    // Half the visible width and height at a depth (the same at every depth when orthographic).
    Vec2 HalfExtentsAt(float depth) const;

    // The first active, enabled camera whose object is tagged "MainCamera", or null.
    static Camera* Main();

private:
    bool m_orthographic = true;
    float m_orthographicSize = 5.0f;
    float m_fieldOfView = 60.0f;
    float m_near = 0.3f;
    float m_far = 1000.0f;
    ViewportRect m_rect;
    Rgba m_background{0.1f, 0.1f, 0.15f, 1.0f};
    float m_depth = 0.0f;
};

} // namespace Engine
