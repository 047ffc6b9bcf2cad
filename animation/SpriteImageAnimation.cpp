/*
 * Steps the frames with FlipBook::Loop and sets the sprite only when a step is due, so the image
 * keeps its own sprite for the first `rate` seconds. A single frame is simply set again each time.
 */
#include "animation/SpriteImageAnimation.h"

#include "animation/FlipBook.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace Tolvane {

void SpriteImageAnimation::Awake() {
    m_image = GetComponent<Engine::UI::Image>();
}

void SpriteImageAnimation::Update() {
    const int count = static_cast<int>(sprites.size());
    if (!FlipBook::Loop(m_dt, m_index, rate, Engine::Time::DeltaTime(), count))
        return;
    if (Engine::UI::Image* image = m_image.Get())
        image->SetSprite(sprites[static_cast<std::size_t>(m_index)]);
}

} // namespace Tolvane
