#pragma once
// MaterialTextureScale: on its first frame, sets the texture scale and offset of its mesh renderer's
// own material (a copy, so other renderers sharing the material keep theirs), then never again.

#include "engine/core/Component.h"
#include "engine/core/Types.h"

namespace Tolvane {

class MaterialTextureScale : public Engine::Component {
public:
    Engine::Vec2 textureScale{1.0f, 1.0f};
    Engine::Vec2 textureOffset{0.0f, 0.0f};

    void Start() override;
};

} // namespace Tolvane
