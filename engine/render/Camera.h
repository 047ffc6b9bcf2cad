#pragma once
// Orthographic camera. Looks along +z from its position; orthographic size is half the visible height
// in world units; the aspect comes from the target size and the viewport rectangle. Screen points are
// pixels from the lower-left corner of the screen, plus a depth along the view axis.

#include "engine/core/Component.h"
#include "engine/core/Types.h"

namespace Engine {

struct ViewportRect {
    float x = 0.0f, y = 0.0f, width = 1.0f, height = 1.0f; // normalised units
};

class Camera : public Component {
public:
    float OrthographicSize() const { return m_orthographicSize; }
    void SetOrthographicSize(float size) { m_orthographicSize = size; }
    // Width ÷ height of the camera's part of the screen.
    float Aspect() const;
    ViewportRect Rect() const { return m_rect; }
    void SetRect(const ViewportRect& r) { m_rect = r; }
    Rgba BackgroundColor() const { return m_background; }
    void SetBackgroundColor(const Rgba& c) { m_background = c; }
    // Cameras draw in ascending depth.
    float Depth() const { return m_depth; }
    void SetDepth(float d) { m_depth = d; }

    int PixelWidth() const;
    int PixelHeight() const;
    float PixelX() const; // lower-left of the viewport in screen pixels
    float PixelY() const;

    Vec3 ScreenToWorldPoint(const Vec3& screen) const;
    Vec3 WorldToScreenPoint(const Vec3& world) const;
    Vec3 ViewportToWorldPoint(const Vec3& viewport) const;
    Vec3 WorldToViewportPoint(const Vec3& world) const;
    // World units per screen pixel.
    float UnitsPerPixel() const;

    // The first active, enabled camera whose object is tagged "MainCamera", or null.
    static Camera* Main();

private:
    float m_orthographicSize = 5.0f;
    ViewportRect m_rect;
    Rgba m_background{0.1f, 0.1f, 0.15f, 1.0f};
    float m_depth = 0.0f;
};

} // namespace Engine
