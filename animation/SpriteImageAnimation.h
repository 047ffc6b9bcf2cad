#pragma once
// SpriteImageAnimation: a flip-book on the UI image of its object that loops through its frames, each
// shown for `rate` seconds of scaled time.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

#include <cstdint>
#include <vector>

namespace Tolvane {

class SpriteImageAnimation : public Engine::Component {
public:
    // The frames; one at least, or the animation stands still.
    std::vector<Engine::SpritePtr> sprites;
    // Seconds per frame.
    float rate = 0.0f;
    // Ornament only: steps on the runtime's decoration beat and rests with it (no input a while).
    bool decorative = false;

    void Awake() override;
    void Update() override;

private:
    Engine::Handle<Engine::UI::Image> m_image;
    float m_dt = 0.0f;
    std::int32_t m_index = 0;
};

} // namespace Tolvane
