#pragma once
// The game's pictures, painted in code at start-up (nothing ships as an image file): the board
// slot's looks and path tiles, particles, blocks, panels, buttons, icons and backgrounds. Every
// picture is white or carries its own final colours; tinting is left to the renderers.

#include "blockpuzzle/SpriteStateMachine.h"
#include "engine/render/Sprite.h"

#include <array>
#include <memory>
#include <string_view>
#include <vector>

namespace Tolvane {

// A board cell is kCellPixels square at kCellPixels per unit: one world unit, pivot at the centre.
inline constexpr int kCellPixels = 96;
inline constexpr float kCellPixelsPerUnit = 96.0f;
// Nine-slice border of MakePanelSprite(), in sprite pixels, the same on all four sides.
inline constexpr float kPanelBorder = 32.0f;

// The path tiles, in the order they follow "normal", "highlight" and "hint" in MakeSlotStates().
inline constexpr std::array<std::string_view, 11> kPathTileNames = {
    "circle",       "up-right",  "up-left",     "down-right", "down-left", "circle-left",
    "circle-right", "circle-up", "circle-down", "horizontal", "vertical"};

// The slot's looks in index order: 0 "normal" (a dark translucent rounded cell), 1 "highlight",
// 2 "hint", then the path tiles of kPathTileNames. Normal, highlight and hint have only a
// background sprite, already in its final colours. A path tile's background is white (a faint cell
// and the path line), meant to be coloured through the background colour; its foreground is a faint
// white sheen along the line, drawn above the background. All looks share one texture.
// `look` sets the cell's corner radius (half the cell, kCellRoundest, paints a disc) and the
// normal cell's fill, so a board theme can restyle the tiles.
struct SlotLook {
    float cornerRadius = 16.0f;
    Engine::Rgba normalFill{0.04f, 0.06f, 0.12f, 0.5f};
};
inline constexpr float kCellRoundest = kCellPixels * 0.5f - 3.0f;
std::vector<SpriteState> MakeSlotStates(const SlotLook& look = {});

// A soft white glowing dot, one unit across.
Engine::SpritePtr MakeParticleSprite();
// A bevelled white rounded square, one unit across (a cell), taking the colour of its renderer;
// `cornerRadius` in cell pixels (kCellRoundest: a round block).
Engine::SpritePtr MakeBlockSprite(float cornerRadius = 14.0f);
// A gold coin with a rim, one unit across, in its final colours.
Engine::SpritePtr MakeCoinSprite();
// The coin turning about its upright axis, a half turn in kCoinSpinFrames frames; frame 0 is the
// coin face on, as MakeCoinSprite draws it, and the edge-on frame sits in the middle.
inline constexpr int kCoinSpinFrames = 8;
std::vector<Engine::SpritePtr> MakeCoinSpinSprites();
// A white four-pointed sparkle with a soft glow, one unit across, taking its renderer's colour.
Engine::SpritePtr MakeSparkleSprite();
// A white rounded rectangle with a grey rim, for nine-slice panels and buttons (kPanelBorder).
Engine::SpritePtr MakePanelSprite();
// A white disc with a grey rim: the round button behind an icon.
Engine::SpritePtr MakeCircleButtonSprite();

enum class Icon { ArrowLeft, ArrowRight, Home };
// A white icon on transparent, one unit across: previous, next, and back to the menu.
Engine::SpritePtr MakeIconSprite(Icon icon);

// Small white shapes (dot, ring, square, plus, cross, bar), one unit across, that tell colours apart
// without the colour: the colour-mark option draws one over every block and path cell.
inline constexpr int kColourMarkCount = 6;
std::vector<Engine::SpritePtr> MakeColourMarkSprites();

// Portrait backgrounds (270 x 480 pixels at 100 per unit): gentle vertical gradients of a few
// colour pairs with a soft light near the top.
std::vector<Engine::SpritePtr> MakeBackgroundSprites();

// The showroom's backdrop: soft diagonal bands, white on transparent, kBackdropSide pixels square,
// that tile seamlessly (the texture repeats); tinted and faded by the material drawing it.
inline constexpr int kBackdropSide = 256;
std::shared_ptr<Engine::Texture2D> MakeBackdropTexture();

struct GameSprites {
    std::vector<SpriteState> slotStates;
    Engine::SpritePtr particle;
    Engine::SpritePtr block;
    Engine::SpritePtr panel; // nine-slice border kPanelBorder
    Engine::SpritePtr circleButton;
    Engine::SpritePtr arrowLeft;
    Engine::SpritePtr arrowRight;
    Engine::SpritePtr home;
    Engine::SpritePtr coin;
    std::vector<Engine::SpritePtr> coinSpin; // kCoinSpinFrames
    Engine::SpritePtr sparkle;
    std::vector<Engine::SpritePtr> backgrounds;
    std::vector<Engine::SpritePtr> colourMarks; // kColourMarkCount
};

// Everything above at once.
GameSprites MakeGameSprites();

} // namespace Tolvane
