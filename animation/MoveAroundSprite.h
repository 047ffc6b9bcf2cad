#pragma once
// MoveAroundSprite: carries a sprite for scene data and does nothing else.

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

namespace Tolvane {

class MoveAroundSprite : public Engine::Component {
public:
    Engine::SpritePtr sprite;
};

} // namespace Tolvane
