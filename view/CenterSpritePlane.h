#pragma once
// CenterSpritePlane: centres a plane of a given size on the screen once, on its first frame.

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

    void Start() override;
};

} // namespace Tolvane
