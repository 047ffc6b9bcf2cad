#pragma once
// MaterialOffsetAnimator: scrolls a material's main texture offset at a constant speed while enabled
// and puts it back where it was when disabled. The material is changed where it is shared, so every
// renderer drawn with it scrolls. The offset is not wrapped: the texture's wrap mode repeats it.

#include "engine/core/Component.h"
#include "engine/core/Types.h"
#include "engine/render/Material.h"

namespace Tolvane {

class MaterialOffsetAnimator : public Engine::Component {
public:
    Engine::MaterialPtr material;
    // Texture-offset change per second of scaled time.
    Engine::Vec2 offset{0.0f, 0.0f};
    // Ornament only: steps on the runtime's decoration beat and rests with it (no input a while).
    bool decorative = false;

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    Engine::Vec2 m_initialOffset{0.0f, 0.0f};
};

} // namespace Tolvane
