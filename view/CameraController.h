#pragma once
// CameraController: sizes the orthographic camera so a requested area of whole cells fits the screen
// at any aspect ratio, and moves it so world (0, 0) is the screen's lower-left corner.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/core/Types.h"
#include "engine/render/Camera.h"

#include <cstdint>

namespace Tolvane {

enum class OrthographicAnchor : std::int32_t { BOTTOM_LEFT = 0 };

class CameraController;
class CameraUpdateEvent : public Engine::Signal<CameraController*> {};

class CameraController : public Engine::Component {
public:
    OrthographicAnchor anchor = OrthographicAnchor::BOTTOM_LEFT;
    CameraUpdateEvent cameraUpdateEvent;
    // Width / height of the play column the requested area sits in (0: none). With a column, a fit
    // covers the smallest rectangle of that shape around the area, so the world's play column and a
    // UI column of the same shape cover the same part of any screen.
    float columnAspect = 0.0f;

    // Measures of the scene's main camera.
    float ScreenHeightInWorldUnits() const;
    float ScreenWidthInWorldUnits() const;
    Engine::Vec3 CenterScreen() const;

    void FitToSize(int width, int height);
    // Repeats the last fit; nothing before the first one.
    void Refresh();

private:
    Engine::Handle<Engine::Camera> m_camera;
    Engine::Int2 m_size{0, 0};
};

} // namespace Tolvane
