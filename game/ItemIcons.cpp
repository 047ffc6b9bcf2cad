/*
 * Paints a square picture for a store item and returns it as a sprite. PaintItemIcon picks one of
 * three painters by the item's category and type, lets it draw on a fresh VectorPainter, and hands
 * the result to ToSprite. No state is kept between calls, so each call paints anew and callers
 * store the sprite if they want to reuse it.
 */
#include "game/ItemIcons.h"

#include "economy/ThemeCatalog.h"
#include "engine/render/Texture2D.h"
#include "game/ThemeLook.h"
#include "game/VectorPainter.h"

#include <algorithm>
#include <functional>
#include <string>

namespace Tolvane {

using Engine::Rgba;
using Engine::Vec2;

namespace {

constexpr int kSide = 128;
// Must equal kSide; the painters' fixed coordinates also assume a side of 128.
constexpr float kSideF = 128.0f;

Engine::SpritePtr ToSprite(const VectorPainter& p, const std::string& name) {
    // The width doubles as the sprite's scale, which keeps the icon one unit across if kSide
    // changes.
    auto sprite = Engine::Sprite::Create(p.ToTexture(), {}, {0.5f, 0.5f}, static_cast<float>(p.Width()));
    sprite->SetName(name);
    return sprite;
}

void PaintTheme(VectorPainter& p, const BoardTheme& theme) {
    p.FillRoundedRect({0.0f, 0.0f}, {kSideF, kSideF}, 18.0f, theme.background);
    // Three by three cells, the path running through the bottom row and up the right column.
    constexpr float kCell = 34.0f, kGap = 5.0f, kOrigin = 11.0f;
    // Scales the corner radius from a 96-unit cell to this one: 24 would become 24 * 34 / 96 =
    // 8.5.
    const float radius = CornerRadius(theme.cellShape) * (kCell / 96.0f);
    const auto centre = [&](int x, int y) {
        return Vec2(kOrigin + x * (kCell + kGap) + kCell * 0.5f, kOrigin + y * (kCell + kGap) + kCell * 0.5f);
    };
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            const Vec2 c = centre(x, y);
            p.FillRoundedRect(c - Vec2(kCell * 0.5f), c + Vec2(kCell * 0.5f), radius, theme.cell);
        }
    // A theme without path colours gets a white line, since front() needs a non-empty list.
    const Rgba line = theme.pathColors.empty() ? Engine::Colors::White : theme.pathColors.front();
    p.Line(centre(0, 0), centre(2, 0), 11.0f, line);
    p.Line(centre(2, 0), centre(2, 2), 11.0f, line);
    p.FillCircle(centre(0, 0), 9.0f, line);
    // A block in each of the first piece colours in the free cells.
    for (std::size_t i = 0; i < std::min<std::size_t>(theme.blockColors.size(), 2); ++i) {
        // Block i goes to cell (i, i + 1), so (0, 1) and (1, 2), both off the path; a third would
        // fall outside the grid.
        const Vec2 c = centre(static_cast<int>(i), static_cast<int>(i) + 1);
        p.FillRoundedRect(c - Vec2(kCell * 0.36f), c + Vec2(kCell * 0.36f), radius * 0.7f,
                          theme.blockColors[i]);
    }
}

// Two beamed eighth notes in a colour taken from the item's name, so tracks tell apart.
void PaintMusic(VectorPainter& p, const VirtualItem& item) {
    static constexpr Rgba kTints[] = {{0.45f, 0.62f, 1.0f, 1.0f},
                                      {0.95f, 0.5f, 0.75f, 1.0f},
                                      {0.4f, 0.85f, 0.62f, 1.0f},
                                      {1.0f, 0.7f, 0.3f, 1.0f}};
    // The same name gives the same tint throughout a run, but with four tints two tracks can share
    // one.
    const Rgba tint = kTints[std::hash<std::string>{}(item.assetName) % std::size(kTints)];
    p.FillRoundedRect({0.0f, 0.0f}, {kSideF, kSideF}, 18.0f, {0.1f, 0.11f, 0.2f, 1.0f});
    p.FillCircle({40.0f, 34.0f}, 15.0f, tint);
    p.FillCircle({92.0f, 44.0f}, 15.0f, tint);
    p.Line({53.0f, 36.0f}, {53.0f, 98.0f}, 7.0f, tint);
    p.Line({105.0f, 46.0f}, {105.0f, 108.0f}, 7.0f, tint);
    p.Line({53.0f, 98.0f}, {105.0f, 108.0f}, 12.0f, tint);
}

void PaintTag(VectorPainter& p) {
    p.FillRoundedRect({0.0f, 0.0f}, {kSideF, kSideF}, 18.0f, {0.1f, 0.11f, 0.2f, 1.0f});
    p.FillCircle({64.0f, 64.0f}, 40.0f, {1.0f, 0.8f, 0.25f, 1.0f});
}

} // namespace

Engine::SpritePtr PaintItemIcon(const VirtualItem& item) {
    VectorPainter p(kSide, kSide);
    // A theme item whose properties don't read as a theme falls through to the checks below and
    // still gets an icon.
    if (item.category == kThemeCategory) {
        if (const std::optional<BoardTheme> theme = ReadTheme(item)) {
            PaintTheme(p, *theme);
            return ToSprite(p, "icon-" + item.assetName);
        }
    }
    if (dynamic_cast<const MusicMetadata*>(&item))
        PaintMusic(p, item);
    else
        PaintTag(p);
    return ToSprite(p, "icon-" + item.assetName);
}

} // namespace Tolvane
