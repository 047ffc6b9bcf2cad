#include "animation/FadeInCanvas.h"

#include "animation/CanvasAlphaFade.h"
#include "animation/MoveProgress.h"
#include "engine/core/Runtime.h"
#include "engine/core/Types.h"

namespace Tolvane::UI {

void FadeInCanvas::Init(float duration, std::function<void()> OnComplete) {
    time = duration;
    callback = std::move(OnComplete);
    CanvasAlphaFade::SetAlpha(*this, 0.0f);
}

void FadeInCanvas::Update() {
    dt += GetRuntime().DeltaTime();
    CanvasAlphaFade::SetAlpha(*this, Engine::Lerp(0.0f, 1.0f, MoveProgress(dt, time)));
    if (time < dt) {
        // Moved out first: the callback may destroy this component (or its object) while it runs.
        std::function<void()> done = std::move(callback);
        callback = nullptr;
        if (done)
            done();
        if (!IsDestroyed())
            GetRuntime().Destroy(this);
    }
}

} // namespace Tolvane::UI
