#pragma once
// ThemeLook: a board theme painted once — the slot looks and the block picture in the theme's cell
// shape, its path and piece colours, and a background picture in its colour. The scene's slot and
// piece templates read the look the game wears now from a ThemeLookHolder, so whatever they make
// after an equip already wears the new theme.

#include "blockpuzzle/SpriteStateMachine.h"
#include "economy/ThemeCatalog.h"
#include "economy/VirtualItem.h"
#include "engine/render/Sprite.h"
#include "widgets/Skin.h"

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
    // The theme as a skin: the item's display name and description, and every picture painted for
    // it (the block, the background, then each slot state's pictures that it has).
    Skin skin;
};

// The corner radius of a cell shape in cell pixels.
float CornerRadius(CellShape shape);
// Paints the look of `theme`, read from the theme item `item`.
ThemeLook PaintThemeLook(const BoardTheme& theme, const VirtualItem& item);

// The look the scene wears; empty until a theme is applied (the templates then use the game's own
// pictures and colours).
struct ThemeLookHolder {
    std::shared_ptr<const ThemeLook> look;
};

} // namespace Tolvane
