#pragma once
// ImageLerp: fades a UI image's colour from `start` to `end` in real time; with `loop` it ping-pongs
// between the two, otherwise it disables itself at the end. Enabling it again does not restart it.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Types.h"
#include "engine/ui/Image.h"

namespace Tolvane::SimpleTween {

class ImageLerp : public Engine::Component {
public:
    Engine::Handle<Engine::UI::Image>
        image; // the image on the same object takes its place on the first frame
    Engine::Rgba start{1.0f};
    Engine::Rgba end{1.0f};
    float duration = 0.0f;
    bool loop = false;

    void Start() override;
    void Update() override;

private:
    float tm = 0.0f;
};

} // namespace Tolvane::SimpleTween
