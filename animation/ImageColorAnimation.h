#pragma once
// ImageColorAnimation: runs the colour of the image on its object from `from` to `to` over `time`
// seconds of scaled time, then back and forth for `loop` more legs (a ping-pong), and removes itself.
// Whenever it is destroyed (by itself or by its owner) the image is left at the `to` given to Init.

#include "engine/core/Component.h"
#include "engine/core/Types.h"

#include <cstdint>

namespace Tolvane::UI {

class ImageColorAnimation : public Engine::Component {
public:
    float time = 1.0f;
    Engine::Rgba from{0.0f};
    Engine::Rgba to{0.0f};
    std::int32_t loop = 0; // extra legs: 0 runs once, n runs n + 1 legs
    float dt = 0.0f;
    std::int32_t current_loop = 0;
    // Ornament only: steps on the runtime's decoration beat and rests with it (no input a while).
    bool decorative = false;

    // Sets up the animation; returns this component so the caller can keep it (and destroy it).
    ImageColorAnimation* Init(float duration, Engine::Rgba from, Engine::Rgba to, int loop);

    void Update() override;
    void OnDestroy() override;

private:
    void Paint(const Engine::Rgba& color) const;

    // The colours passed to Init; transparent black until then.
    Engine::Rgba start{0.0f};
    Engine::Rgba end{0.0f};
};

} // namespace Tolvane::UI
