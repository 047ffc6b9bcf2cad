/*
 * Advances a looping frame index and puts the matching sprite on the image found in Awake.
 */
#include "animation/SpriteImageAnimation.h"

#include "animation/AnimationStep.h"
#include "animation/FlipBook.h"
#include "engine/core/SceneObject.h"

namespace Tolvane {

void SpriteImageAnimation::Awake() {
    m_image = GetComponent<Engine::UI::Image>();
}

void SpriteImageAnimation::Update() {
    const int count = static_cast<int>(sprites.size());
    float dt = 0.0f;
    // The short circuit leaves the flip-book's time and index untouched on a frame that
    // AnimationStep turns down.
    if (!AnimationStep(*this, decorative, dt) || !FlipBook::Loop(m_dt, m_index, rate, dt, count))
        return;
    if (Engine::UI::Image* image = m_image.Get())
        image->SetSprite(sprites[static_cast<std::size_t>(m_index)]);
}

} // namespace Tolvane
