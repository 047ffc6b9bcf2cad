#pragma once
// Tolvane::UI::TransformAnimation: resizes the UI rectangle on its object to `width` x `height`
// times the size it had on its first frame, over `time` seconds of scaled time (keeping its anchors),
// then removes itself; the rectangle keeps the final size.

#include "engine/core/Component.h"

namespace Tolvane::UI {

class TransformAnimation : public Engine::Component {
public:
    float time = 1.0f;
    float width = 1.0f;  // factor of the starting width
    float height = 1.0f; // factor of the starting height
    // Ornament only: steps on the runtime's decoration beat and rests with it (no input a while).
    bool decorative = false;

    void Init(float duration, float scalex, float scaley);

    void Start() override;
    void Update() override;

private:
    float dt = 0.0f;
    float w = 0.0f; // size on the first frame
    float h = 0.0f;
};

} // namespace Tolvane::UI
