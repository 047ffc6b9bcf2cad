/*
 * FlipBook::Swing keeps the frame state, and the texture is written only when the index changes,
 * so the first write shows frame 1, not frame 0.
 */
#include "animation/MaterialAnimation.h"

#include "animation/FlipBook.h"
#include "engine/core/Time.h"

namespace Tolvane {

void MaterialAnimation::Update() {
    const int count = static_cast<int>(textures.size());
    if (!FlipBook::Swing(dt, index, dir, rate, Engine::Time::DeltaTime(), count))
        return;
    if (material)
        material->SetMainTexture(textures[static_cast<std::size_t>(index)]);
}

} // namespace Tolvane
