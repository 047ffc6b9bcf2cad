#include "animation/MaterialAnimation.h"

#include "animation/AnimationStep.h"
#include "animation/FlipBook.h"

namespace Tolvane {

void MaterialAnimation::Update() {
    const int count = static_cast<int>(textures.size());
    float step = 0.0f;
    // AnimationStep goes first because it fills step; Swing refuses fewer than two frames and
    // clamps index, so the lookup below stays in range.
    if (!AnimationStep(*this, decorative, step) || !FlipBook::Swing(dt, index, dir, rate, step, count))
        return;
    if (material)
        material->SetMainTexture(textures[static_cast<std::size_t>(index)]);
}

} // namespace Tolvane
