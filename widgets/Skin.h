#pragma once
// Skin: a data asset naming a look of the game with its sprites.

#include "engine/render/Sprite.h"

#include <string>
#include <vector>

namespace Tolvane {

struct Skin {
    std::string name;
    std::string description;
    std::vector<Engine::SpritePtr> assets;
};

} // namespace Tolvane
