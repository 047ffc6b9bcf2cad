/*
 * Paints a board theme into ready pictures, so the look can be worn later without reading the
 * theme again. The cell shape becomes a corner radius that both the slot states and the block use,
 * and the theme's colours are stored beside the pictures. The skin's picture list is filled last
 * because it gathers what the look already holds.
 */
#include "game/ThemeLook.h"

#include "engine/render/Texture2D.h"
#include "game/Sprites.h"
#include "game/VectorPainter.h"

#include <algorithm>

namespace Tolvane {

namespace {

Engine::Rgba Lighter(const Engine::Rgba& c, float t) {
    return {c.r + (1.0f - c.r) * t, c.g + (1.0f - c.g) * t, c.b + (1.0f - c.b) * t, 1.0f};
}

// The same size and light as the game's own backgrounds, from the theme's colour up to a lighter one.
Engine::SpritePtr PaintBackground(const Engine::Rgba& color) {
    constexpr int kWidth = 270, kHeight = 480;
    VectorPainter p(kWidth, kHeight);
    const Engine::Rgba bottom{color.r, color.g, color.b, 1.0f};
    p.FillVerticalGradient(bottom, Lighter(bottom, 0.18f));
    p.SoftCircle({kWidth * 0.5f, kHeight * 0.85f}, kWidth * 0.95f, {1.0f, 1.0f, 1.0f, 0.1f});
    auto sprite = Engine::Sprite::Create(p.ToTexture(true), {}, {0.5f, 0.5f}, 100.0f);
    sprite->SetName("theme-background");
    return sprite;
}

} // namespace

float CornerRadius(CellShape shape) {
    switch (shape) {
    case CellShape::SQUARE:
        return 4.0f;
    case CellShape::CIRCLE:
        return kCellRoundest;
    case CellShape::ROUNDED:
        // ROUNDED leaves the switch to share the 16 pixel fallback.
        break;
    }
    return 16.0f;
}

ThemeLook PaintThemeLook(const BoardTheme& theme, const VirtualItem& item) {
    ThemeLook look;
    look.itemName = item.assetName;
    SlotLook slot;
    slot.cornerRadius = CornerRadius(theme.cellShape);
    slot.normalFill = theme.cell;
    look.slotStates = MakeSlotStates(slot);
    // The cap is 46 pixels; the round shape asks for 45, so it passes unchanged.
    look.block = MakeBlockSprite(std::min(CornerRadius(theme.cellShape), kCellPixels * 0.5f - 2.0f));
    look.pathColors = theme.pathColors;
    look.blockColors = theme.blockColors;
    look.background = PaintBackground(theme.background);
    look.backgroundColor = theme.background;
    look.skin.name = item.displayName;
    look.skin.description = item.description;
    look.skin.assets = {look.block, look.background};
    for (const SpriteState& state : look.slotStates)
        for (const Engine::SpritePtr& sprite : {state.background, state.foreground})
            if (sprite)
                look.skin.assets.push_back(sprite);
    return look;
}

} // namespace Tolvane
