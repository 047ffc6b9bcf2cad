#include "animation/SpriteAnimation.h"

#include "animation/FlipBook.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace Tolvane {

void SpriteAnimation::Start() {
    m_spriteRenderer = GetComponent<Engine::SpriteRenderer>();
}

void SpriteAnimation::Update() {
    const int count = static_cast<int>(sprites.size());
    if (!FlipBook::Swing(m_dt, m_index, m_dir, rate, Engine::Time::DeltaTime(), count))
        return;
    if (Engine::SpriteRenderer* renderer = m_spriteRenderer.Get())
        renderer->SetSprite(sprites[static_cast<std::size_t>(m_index)]);
}

} // namespace Tolvane
