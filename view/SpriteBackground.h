#pragma once
// SpriteBackground: shows one picture drawn at random from a list on its object's sprite renderer,
// optionally stretched (independently in x and y) to cover exactly what the main camera sees.

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

#include <vector>

namespace Tolvane {

class CameraController;

class SpriteBackground : public Engine::Component {
public:
    // The pictures to choose from; an empty list leaves the renderer as it is.
    std::vector<Engine::SpritePtr> sprites;

    // Measures of the main camera's view; 0 without a main camera.
    float ScreenHeightInWorldUnits() const;
    float ScreenWidthInWorldUnits() const;

    void SetRandomBackground(bool fill);
    // Fits the signature of the camera-update signal, so scene data can bind the stretch to every
    // camera fit; the controller itself is not used.
    void OnCameraUpdated(CameraController* cameraController);

private:
    void fillScreen();
};

} // namespace Tolvane
