/*
 * Each update adds unscaled frame time to `tm` and tints the image, if it still exists, by `tm`
 * over `duration`.
 */
#include "animation/tween/ImageLerp.h"

#include "animation/tween/TweenTime.h"
#include "engine/core/SceneObject.h"

#include <utility>

namespace Tolvane::SimpleTween {

void ImageLerp::Start() {
    if (auto* own = GetComponent<Engine::UI::Image>())
        image = own;
}

void ImageLerp::Update() {
    tm += Engine::Time::UnscaledDeltaTime();
    const float t = Fraction(tm, duration);
    if (Engine::UI::Image* i = image.Get())
        i->SetColor(Engine::LerpV(start, end, t));
    if (t >= 1.0f) {
        if (loop) {
            // Swapping the ends reverses the fade; time past `duration` is dropped.
            std::swap(start, end);
            tm = 0.0f;
        } else {
            SetEnabled(false);
        }
    }
}

} // namespace Tolvane::SimpleTween
