#pragma once
// TweenSpriteColor: tints the sprite on its object from `startColor` to `targetColor` in scaled time.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Types.h"
#include "engine/render/SpriteRenderer.h"

namespace Tolvane::SimpleTween {

class TweenSpriteColor : public Engine::Component {
public:
    float duration = 1.0f;
    Engine::Rgba startColor{1.0f};
    Engine::Rgba targetColor{1.0f};

    bool IsComplete() const { return m_complete; }
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void SetColor(const Engine::Rgba& color);

    float m_dt = 0.0f;
    bool m_complete = false;
    Engine::Handle<Engine::SpriteRenderer> m_sprite;
};

} // namespace Tolvane::SimpleTween
