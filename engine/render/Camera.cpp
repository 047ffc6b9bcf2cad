#include "engine/render/Camera.h"

#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"

namespace Engine {

int Camera::PixelWidth() const {
    int w = static_cast<int>(m_rect.width * static_cast<float>(Screen::Width()) + 0.5f);
    return w > 0 ? w : 1;
}
int Camera::PixelHeight() const {
    int h = static_cast<int>(m_rect.height * static_cast<float>(Screen::Height()) + 0.5f);
    return h > 0 ? h : 1;
}
float Camera::PixelX() const {
    return m_rect.x * static_cast<float>(Screen::Width());
}
float Camera::PixelY() const {
    return m_rect.y * static_cast<float>(Screen::Height());
}

float Camera::Aspect() const {
    return static_cast<float>(PixelWidth()) / static_cast<float>(PixelHeight());
}

float Camera::UnitsPerPixel() const {
    return 2.0f * m_orthographicSize / static_cast<float>(PixelHeight());
}

Vec3 Camera::ViewportToWorldPoint(const Vec3& v) const {
    const Vec3 pos = GetTransform().Position();
    const float halfH = m_orthographicSize;
    const float halfW = halfH * Aspect();
    const Vec3 right = GetTransform().Right();
    const Vec3 up = GetTransform().Up();
    const Vec3 fwd = GetTransform().Forward();
    return pos + right * ((v.x - 0.5f) * 2.0f * halfW) + up * ((v.y - 0.5f) * 2.0f * halfH) + fwd * v.z;
}

Vec3 Camera::WorldToViewportPoint(const Vec3& w) const {
    const Vec3 d = w - GetTransform().Position();
    const float halfH = m_orthographicSize;
    const float halfW = halfH * Aspect();
    const float x = glm::dot(d, GetTransform().Right()) / (2.0f * halfW) + 0.5f;
    const float y = glm::dot(d, GetTransform().Up()) / (2.0f * halfH) + 0.5f;
    return {x, y, glm::dot(d, GetTransform().Forward())};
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
