/*
 * Sizes the main orthographic camera so that a given area fits into the view, and reports the
 * view's extent in world units. FitToSize remembers the requested size, and Refresh applies it
 * again.
 */
#include "view/CameraController.h"

#include "engine/core/SceneObject.h"

#include <algorithm>

namespace Tolvane {

using Engine::Camera;

float CameraController::ScreenHeightInWorldUnits() const {
    Camera* main = Camera::Main();
    // The orthographic size is half the view height, hence the doubling.
    return main ? 2.0f * main->OrthographicSize() : 0.0f;
}

float CameraController::ScreenWidthInWorldUnits() const {
    Camera* main = Camera::Main();
    return main ? ScreenHeightInWorldUnits() * main->Aspect() : 0.0f;
}

Engine::Vec3 CameraController::CenterScreen() const {
    return {ScreenWidthInWorldUnits() * 0.5f, ScreenHeightInWorldUnits() * 0.5f, 0.0f};
}

void CameraController::FitToSize(int width, int height) {
    m_size = {width, height};
    m_camera = GetComponent<Camera>();
    Camera* own = m_camera.Get();
    Camera* main = Camera::Main();
    if (own && main) {
        const float aspect = own->Aspect();
        float w = static_cast<float>(width), h = static_cast<float>(height);
        // Grows one side to reach the column shape: 10 x 10 with a columnAspect of 0.5 becomes 10
        // x 20.
        if (columnAspect > 0.0f && h > 0.0f) {
            if (w / h > columnAspect)
                h = w / columnAspect;
            else
                w = h * columnAspect;
        }
        // The half height at which the full width just fits.
        const float widthTerm = w / aspect * 0.5f;
        const float heightTerm = h * 0.5f;
        // The height term wins ties.
        main->SetOrthographicSize(widthTerm > heightTerm ? widthTerm : heightTerm);
        // Must follow the resize, because the width is read from the new size.
        if (anchor == OrthographicAnchor::BOTTOM_LEFT)
            GetTransform().SetPosition({ScreenWidthInWorldUnits() * 0.5f, own->OrthographicSize(), -1.0f});
    }
    cameraUpdateEvent.Invoke(this);
}

void CameraController::Refresh() {
    // A zero size means that nothing was fitted yet.
    if (m_size != Engine::Int2(0, 0))
        FitToSize(m_size.x, m_size.y);
}

} // namespace Tolvane
