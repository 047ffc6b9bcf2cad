#pragma once
// SpriteAnimation: a flip-book on the sprite renderer of its object that swings through its frames
// (0, 1, .., last, .., 1, 0, ..), each shown for `rate` seconds of scaled time. A decorative one
// steps on the runtime's decoration beat and rests with it (no input for a while) until the next input.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

#include <cstdint>
#include <vector>

namespace Tolvane {

class SpriteAnimation : public Engine::Component {
public:
    // The frames; two at least, or the animation stands still.
    std::vector<Engine::SpritePtr> sprites;
    // Seconds per frame.
    float rate = 0.0f;
    // Ornament only (a twinkling background): may rest when the player is away.
    bool decorative = false;

    void Start() override;
    void Update() override;
    // The frame shown now (index into sprites).
    int Frame() const { return m_index; }

private:
    Engine::Handle<Engine::SpriteRenderer> m_spriteRenderer;
    float m_dt = 0.0f;
    std::int32_t m_index = 0;
    std::int32_t m_dir = 1;
};

} // namespace Tolvane
