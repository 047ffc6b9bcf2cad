/*
 * Blends the image between two colours on a running clock, swaps the ends for each extra leg and
 * destroys itself after the last one.
 */
#include "animation/ImageColorAnimation.h"

#include "animation/AnimationStep.h"
#include "animation/MoveProgress.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"

#include <utility>

namespace Tolvane::UI {

ImageColorAnimation* ImageColorAnimation::Init(float duration, Engine::Rgba from_, Engine::Rgba to_,
                                               int loop_) {
    time = duration;
    from = from_;
    to = to_;
    loop = loop_;
    start = from_;
    end = to_;
    return this;
}

void ImageColorAnimation::Paint(const Engine::Rgba& color) const {
    // Looked up every time: the image may come and go while the animation runs.
    if (auto* image = GetComponent<Engine::UI::Image>())
        image->SetColor(color);
}

void ImageColorAnimation::Update() {
    float step = 0.0f;
    if (!AnimationStep(*this, decorative, step))
        return;
    dt += step;
    Paint(Engine::LerpV(from, to, MoveProgress(dt, time)));
    if (time < dt) {
        Paint(to);
        // With loop 1, the first leg ends at current_loop 0, swaps and counts to 1; the second
        // then ends in Destroy.
        if (current_loop < loop) {
            std::swap(from, to);
            dt = 0.0f;
            ++current_loop;
        } else {
            GetRuntime().Destroy(this);
        }
    }
}

void ImageColorAnimation::OnDestroy() {
    // An odd number of swaps leaves the starting colour in `to`, so the last paint takes the copy
    // Init kept.
    Paint(end);
}

} // namespace Tolvane::UI
