#pragma once
// MaterialAnimation: a flip-book over textures that swings through its frames (0, 1, .., last, .., 1,
// 0, ..) as the main texture of a material, each shown for `rate` seconds of scaled time. The material
// is changed where it is shared, so every renderer drawn with it animates.

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Tolvane {

class MaterialAnimation : public Engine::Component {
public:
    Engine::MaterialPtr material;
    // The frames; two at least, or the animation stands still.
    std::vector<std::shared_ptr<Engine::Texture2D>> textures;
    // Seconds per frame.
    float rate = 0.0f;
    // Ornament only: steps on the runtime's decoration beat and rests with it (no input a while).
    bool decorative = false;

    void Update() override;

private:
    float dt = 0.0f;
    std::int32_t index = 0;
    std::int32_t dir = 1;
};

} // namespace Tolvane
