#pragma once
// FadeInCanvas: raises its canvas group's alpha from 0 to 1 over `time` seconds of scaled time, then
// calls `callback` (if any) once and removes itself. Usually added by code (DialogManager); added
// without Init it fades over 1 s, and its first frame sets the alpha whatever it was before.

#include "engine/core/Component.h"

#include <functional>

namespace Tolvane::UI {

class FadeInCanvas : public Engine::Component {
public:
    float time = 1.0f;
    float dt = 0.0f;
    std::function<void()> callback;

    // Sets the length and the completion call, and makes the group transparent now.
    void Init(float duration, std::function<void()> OnComplete);

    void Update() override;
};

} // namespace Tolvane::UI
