#pragma once
// ThemeLook: a board theme painted once — the slot looks and the block picture in the theme's cell
// shape, its path and piece colours, and a background picture in its colour. The scene's slot and
// piece templates read the look the game wears now from a ThemeLookHolder, so whatever they make
// after an equip already wears the new theme.

#include "blockpuzzle/SpriteStateMachine.h"
#include "economy/ThemeCatalog.h"
#include "engine/render/Sprite.h"

#include <memory>
#include <string>
#include <vector>

namespace Tolvane {

struct ThemeLook {
    std::string itemName;                // the theme item's asset name
    std::vector<SpriteState> slotStates; // same names and order as MakeSlotStates()
    Engine::SpritePtr block;
    std::vector<Engine::Rgba> pathColors;
    std::vector<Engine::Rgba> blockColors;
    Engine::SpritePtr background; // a portrait gradient in the theme's background colour
    Engine::Rgba backgroundColor;
};

// The corner radius of a cell shape in cell pixels.
float CornerRadius(CellShape shape);
ThemeLook PaintThemeLook(const BoardTheme& theme, std::string itemName);

// The look the scene wears; empty until a theme is applied (the templates then use the game's own
// pictures and colours).
struct ThemeLookHolder {
    std::shared_ptr<const ThemeLook> look;
};

} // namespace Tolvane
