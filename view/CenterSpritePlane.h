#pragma once
// CenterSpritePlane: centres a plane of a given size on the screen once, on its first frame; or, as
// a backdrop filling the screen, follows every change of the screen's size (a window resize).

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "view/CameraController.h"

namespace Tolvane {

class CenterSpritePlane : public Engine::Component {
public:
    float width = 0.0f;
    float height = 0.0f;
    Engine::Vec3 offset{0.0f};
    Engine::Handle<CameraController> cameraZoom;
    // The plane is the screen: `width` and `height` take the screen's size in world units (and a
    // quad mesh renderer on the object that size), again whenever it changes, and the plane is
    // centred afresh. Off, the plane keeps its size and its first position.
    bool fillScreen = false;

    void Start() override;
    void LateUpdate() override;

private:
    void Place(float screenWidth, float screenHeight);

    float m_screenWidth = 0.0f;
    float m_screenHeight = 0.0f;
};

} // namespace Tolvane
