/*
 * Paints game pictures in code and hands them out as named sprites. A maker typically draws shapes
 * on a VectorPainter canvas, turns the canvas into a texture and wraps that in a sprite;
 * UnitSprite does the last two steps for a picture that has a texture to itself. The slot looks
 * differ: their cells are first packed into one CellAtlas, and sprites are cut from it once the
 * last cell is in. MakeBackdropTexture computes its pixels directly and returns a bare texture,
 * which MakeGameSprites does not include in its bundle. The makers share only constants, so they
 * can run in any order.
 */
#include "game/Sprites.h"

#include "engine/render/Texture2D.h"
#include "game/VectorPainter.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace Tolvane {

using Engine::Rgba;
using Engine::SpritePtr;
using Engine::Vec2;

namespace {

constexpr float kCell = static_cast<float>(kCellPixels);
constexpr Vec2 kCenter{kCell * 0.5f, kCell * 0.5f};
// The rounded cell square every slot look is built on.
constexpr Vec2 kCellMin{3.0f, 3.0f};
// Plain cells and path tiles both use this square with its 3 pixel margin, so a slot changes state
// without its outline moving.
constexpr Vec2 kCellMax{kCell - 3.0f, kCell - 3.0f};
// The path line and the dot at a path end.
constexpr float kLineWidth = 30.0f;
// The dot is 42 pixels across against the line's 30, so it stands out 6 pixels on either side of
// the line.
constexpr float kDotRadius = 21.0f;
// The sheen runs down the middle of the path line and leaves (30 - 8) / 2 = 11 pixels of it bare
// on each side.
constexpr float kSheenWidth = 8.0f;
constexpr float kSheenDotRadius = 7.0f;
constexpr float kSheenAlpha = 0.3f;
constexpr Rgba kGreyRim{0.8f, 0.82f, 0.86f, 1.0f};

// Which edge midpoints a tile's line reaches, and whether it has the dot of a path end.
enum Arm : unsigned { kLeft = 1, kRight = 2, kUp = 4, kDown = 8 };
// The arms are a bit mask of Arm values: "up-right" is 4 + 2 = 6. In the table a tile without a
// dot has two arms, and a tile with a dot has one or none.
struct TileShape {
    std::string_view name;
    unsigned arms;
    bool dot;
};
// MakeSlotStates adds the tile states in this order after its three plain ones, so row i becomes
// state 3 + i.
constexpr std::array<TileShape, 11> kTiles = {{
    {"circle", 0, true},
    {"up-right", kUp | kRight, false},
    {"up-left", kUp | kLeft, false},
    {"down-right", kDown | kRight, false},
    {"down-left", kDown | kLeft, false},
    {"circle-left", kLeft, true},
    {"circle-right", kRight, true},
    {"circle-up", kUp, true},
    {"circle-down", kDown, true},
    {"horizontal", kLeft | kRight, false},
    {"vertical", kUp | kDown, false},
}};

// Runs at compile time for the static_assert below, so a reordered or renamed row stops the build
// instead of showing a wrong tile.
constexpr bool SameOrder() {
    for (std::size_t i = 0; i < kTiles.size(); ++i)
        if (kTiles[i].name != kPathTileNames[i])
            return false;
    return true;
}
static_assert(SameOrder(), "tile shapes must follow kPathTileNames");

// Names the very sprite it is given, not a copy, and returns it so that creating and naming fit in
// one expression. The pointer must not be null.
SpritePtr Named(SpritePtr sprite, std::string name) {
    sprite->SetName(std::move(name));
    return sprite;
}

// Passing the picture's width as pixels per unit makes the sprite one unit wide whatever its
// resolution, so a 64 pixel coin and a cell-sized panel come out equally wide.
SpritePtr UnitSprite(const VectorPainter& p, std::string name) {
    return Named(Engine::Sprite::Create(p.ToTexture(), {}, {0.5f, 0.5f}, static_cast<float>(p.Width())),
                 std::move(name));
}

// Lines from the centre out past every named edge, so the line meets the edge at full width and
// joins the neighbouring cell's line seamlessly.
void PaintArms(VectorPainter& p, unsigned arms, float width, const Rgba& color) {
    // With a 30 pixel line the far end lies 30 pixels outside the picture, so no part of the
    // line's end shows inside the cell.
    const float reach = kCell * 0.5f + width;
    // Up is positive y: the painter's origin is at the bottom, and the highlights further down
    // rely on that too.
    const std::array<std::pair<unsigned, Vec2>, 4> directions = {
        {{kLeft, {-1.0f, 0.0f}}, {kRight, {1.0f, 0.0f}}, {kUp, {0.0f, 1.0f}}, {kDown, {0.0f, -1.0f}}}};
    for (const auto& [arm, direction] : directions)
        if (arms & arm)
            p.Line(kCenter, kCenter + direction * reach, width, color);
}

// The cell is a faint white and the path solid white on top of it, so the tile carries no hue of
// its own.
VectorPainter TileBackground(const TileShape& tile, float radius) {
    VectorPainter p(kCellPixels, kCellPixels);
    p.FillRoundedRect(kCellMin, kCellMax, radius, {1.0f, 1.0f, 1.0f, 0.22f});
    PaintArms(p, tile.arms, kLineWidth, Engine::Colors::White);
    if (tile.dot)
        p.FillCircle(kCenter, kDotRadius, Engine::Colors::White);
    return p;
}

VectorPainter TileSheen(const TileShape& tile) {
    VectorPainter p(kCellPixels, kCellPixels);
    PaintArms(p, tile.arms, kSheenWidth, Engine::Colors::White);
    if (tile.dot)
        p.FillCircle(kCenter, kSheenDotRadius, Engine::Colors::White);
    // Fading comes last, on the finished shape. Arms and dot overlap at the centre, and painting
    // them at 0.3 each would build up there to 1 - 0.7 * 0.7 = 0.51 and show as a brighter spot.
    p.MultiplyAlpha(kSheenAlpha);
    return p;
}

VectorPainter PlainCell(const Rgba& fill, const Rgba& rim, float rimWidth, float radius) {
    // The canvas starts as the fill colour at zero alpha, so smoothing along the outline does not
    // mix in a foreign colour from the clear pixels around it.
    VectorPainter p(kCellPixels, kCellPixels, Rgba(Engine::Vec3(fill), 0.0f));
    p.FillRoundedRect(kCellMin, kCellMax, radius, fill);
    p.StrokeRoundedRect(kCellMin, kCellMax, radius, rimWidth, rim);
    return p;
}

// Packs cell-sized pictures into one texture so a whole board draws from a single texture. Each
// picture gets a border of copies of its own edge pixels, so bilinear filtering at a sprite's edge
// never picks up its neighbour.
class CellAtlas {
public:
    static constexpr int kPad = 2;
    static constexpr int kStride = kCellPixels + 2 * kPad;

    // Picks a nearly square grid: 25 pictures give 5 columns and 5 rows, 26 give 6 columns and 5
    // rows. At least one column is kept so that a count of zero does not divide by zero. The count
    // is fixed here, so Add must not be called more often than that.
    explicit CellAtlas(int count)
        : m_columns(std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count)))))),
          m_canvas(m_columns * kStride, ((count + m_columns - 1) / m_columns) * kStride) {}

    // Returns the picture's rectangle in the atlas.
    Engine::SpriteRect Add(const VectorPainter& cell) {
        // Pictures fill the grid row by row. With 5 columns, picture 7 goes to column 2, row 1,
        // and the pad moves its origin past the border.
        const int ox = (m_count % m_columns) * kStride + kPad;
        const int oy = (m_count / m_columns) * kStride + kPad;
        ++m_count;
        // The loops start 2 pixels outside the picture, and the clamp turns those positions into
        // the nearest edge pixel, which makes the border.
        for (int y = -kPad; y < kCellPixels + kPad; ++y)
            for (int x = -kPad; x < kCellPixels + kPad; ++x)
                m_canvas.SetPixel(
                    ox + x, oy + y,
                    cell.Pixel(std::clamp(x, 0, kCellPixels - 1), std::clamp(y, 0, kCellPixels - 1)));
        // The border is left out of the rectangle, so a sprite shows just the picture itself.
        return {static_cast<float>(ox), static_cast<float>(oy), kCell, kCell};
    }

    std::shared_ptr<Engine::Texture2D> Texture() const { return m_canvas.ToTexture(); }

private:
    // Must stay declared before m_canvas: members are initialised in declaration order, and the
    // canvas size is worked out from the column count.
    int m_columns;
    int m_count = 0;
    VectorPainter m_canvas;
};

} // namespace

// Works in two passes, because a sprite needs the finished texture while the texture needs every
// picture. The first pass paints the cells and notes their rectangles in pending; the second cuts
// the sprites, in the same order.
std::vector<SpriteState> MakeSlotStates(const SlotLook& look) {
    const float radius = std::clamp(look.cornerRadius, 0.0f, kCellRoundest);
    struct Pending {
        std::string name;
        Engine::SpriteRect background;
        Engine::SpriteRect foreground; // empty: none
    };
    // Three plain cells plus a background and a sheen for each of the 11 tiles make 25 pictures,
    // which fill a 5 by 5 grid. Another plain state needs the 3 raised.
    CellAtlas atlas(3 + 2 * static_cast<int>(kTiles.size()));
    std::vector<Pending> pending;
    pending.push_back(
        {"normal", atlas.Add(PlainCell(look.normalFill, {1.0f, 1.0f, 1.0f, 0.1f}, 2.0f, radius)), {}});
    pending.push_back(
        {"highlight",
         atlas.Add(PlainCell({1.0f, 1.0f, 1.0f, 0.28f}, {1.0f, 1.0f, 1.0f, 0.9f}, 3.0f, radius)),
         {}});
    {
        VectorPainter hint = PlainCell({1.0f, 0.82f, 0.3f, 0.3f}, {1.0f, 0.86f, 0.4f, 0.95f}, 3.0f, radius);
        hint.FillCircle(kCenter, 8.0f, {1.0f, 0.9f, 0.5f, 0.8f});
        pending.push_back({"hint", atlas.Add(hint), {}});
    }
    for (const TileShape& tile : kTiles)
        pending.push_back(
            {std::string(tile.name), atlas.Add(TileBackground(tile, radius)), atlas.Add(TileSheen(tile))});

    // Taken only after the last Add, so the texture holds all the pictures; the sprites below
    // share it.
    const auto texture = atlas.Texture();
    const auto sprite = [&](const Engine::SpriteRect& rect, const std::string& name) {
        return Named(Engine::Sprite::Create(texture, rect, {0.5f, 0.5f}, kCellPixelsPerUnit), name);
    };
    std::vector<SpriteState> states;
    states.reserve(pending.size());
    for (const Pending& p : pending) {
        SpriteState state;
        state.name = p.name;
        state.background = sprite(p.background, "slot-" + p.name);
        // A plain state kept an empty rectangle of width 0, so its foreground stays unset.
        if (p.foreground.width > 0.0f)
            state.foreground = sprite(p.foreground, "slot-" + p.name + "-sheen");
        states.push_back(std::move(state));
    }
    return states;
}

SpritePtr MakeParticleSprite() {
    VectorPainter p(64, 64);
    const Vec2 c{32.0f, 32.0f};
    // The glow's radius is half the picture, so it reaches the edges; the small disc gives it a
    // solid core.
    p.SoftCircle(c, 32.0f, Engine::Colors::White);
    p.FillCircle(c, 7.0f, Engine::Colors::White);
    return UnitSprite(p, "particle");
}

std::vector<SpritePtr> MakeColourMarkSprites() {
    std::vector<SpritePtr> marks;
    const Rgba w = Engine::Colors::White;
    for (int i = 0; i < kColourMarkCount; ++i) {
        VectorPainter p(64, 64);
        const Vec2 c{32.0f, 32.0f};
        switch (i) {
        case 0:
            p.FillCircle(c, 15.0f, w);
            break;
        case 1:
            p.Ring(c, 15.0f, 7.0f, w);
            break;
        case 2:
            p.FillRoundedRect({17.0f, 17.0f}, {47.0f, 47.0f}, 3.0f, w);
            break;
        case 3:
            p.Line({32.0f, 14.0f}, {32.0f, 50.0f}, 9.0f, w);
            p.Line({14.0f, 32.0f}, {50.0f, 32.0f}, 9.0f, w);
            break;
        case 4:
            p.Line({18.0f, 18.0f}, {46.0f, 46.0f}, 9.0f, w);
            p.Line({18.0f, 46.0f}, {46.0f, 18.0f}, 9.0f, w);
            break;
        // Index 5 and any above it draw this bar, so a seventh mark needs a case of its own to
        // look different.
        default:
            p.Line({14.0f, 32.0f}, {50.0f, 32.0f}, 11.0f, w);
            break;
        }
        marks.push_back(UnitSprite(p, "mark-" + std::to_string(i)));
    }
    return marks;
}

SpritePtr MakeBlockSprite(float cornerRadius) {
    VectorPainter p(kCellPixels, kCellPixels);
    // The limit is half the side of the rim's square, which is inset by 2 pixels; at that radius
    // the block becomes a circle.
    const float outer = std::clamp(cornerRadius, 0.0f, kCell * 0.5f - 2.0f);
    // The face's corners are 6 pixels tighter than the rim's: an outer radius of 10 gives 4, and
    // one of 6 or less gives square corners.
    const float inner = std::clamp(outer - 6.0f, 0.0f, kCell * 0.5f - 11.0f);
    // The rim runs from shadow at the bottom to light at the top; the face is a gentler version of it.
    p.FillRoundedRect({2.0f, 2.0f}, {kCell - 2.0f, kCell - 2.0f}, outer, {0.58f, 0.58f, 0.6f, 1.0f},
                      Engine::Colors::White);
    p.FillRoundedRect({11.0f, 11.0f}, {kCell - 11.0f, kCell - 11.0f}, inner, {0.82f, 0.82f, 0.84f, 1.0f},
                      {0.95f, 0.95f, 0.96f, 1.0f});
    // A gloss band 14 pixels high near the top, fading out downwards; its radius of 6 stays below
    // half that height.
    p.FillRoundedRect({17.0f, kCell - 30.0f}, {kCell - 17.0f, kCell - 16.0f}, 6.0f, {1.0f, 1.0f, 1.0f, 0.05f},
                      {1.0f, 1.0f, 1.0f, 0.35f});
    return UnitSprite(p, "block");
}

namespace {

// Shared by the still coin and the spin frames so they match. The order matters: the 25 pixel disc
// covers the 30 pixel one except for a 5 pixel rim, and the ring and bar go on top.
void PaintCoin(VectorPainter& p) {
    const Vec2 c{32.0f, 32.0f};
    p.FillCircle(c, 30.0f, {0.78f, 0.52f, 0.1f, 1.0f});
    p.FillCircle(c, 25.0f, {1.0f, 0.8f, 0.25f, 1.0f});
    p.Ring(c, 18.0f, 3.0f, {0.86f, 0.6f, 0.14f, 1.0f});
    p.FillRoundedRect({28.0f, 20.0f}, {36.0f, 44.0f}, 3.0f, {0.86f, 0.6f, 0.14f, 1.0f});
}

} // namespace

SpritePtr MakeCoinSprite() {
    VectorPainter p(64, 64);
    PaintCoin(p);
    return UnitSprite(p, "coin");
}

// The frames cover half a turn. The coin is the same mirrored left to right, so after the last
// frame the first one follows on and the loop looks like a full spin.
std::vector<SpritePtr> MakeCoinSpinSprites() {
    VectorPainter face(64, 64);
    PaintCoin(face);
    const float mid = static_cast<float>(face.Width()) * 0.5f;
    std::vector<SpritePtr> frames;
    for (int k = 0; k < kCoinSpinFrames; ++k) {
        // The face narrows to its edge and widens again; turned away it is a little darker.
        const float turn =
            std::abs(std::cos(std::numbers::pi_v<float> * static_cast<float>(k) / kCoinSpinFrames));
        // Edge on, turn is about 0 and would be divided by below. The floor of 0.1 prevents that
        // and leaves the 60 pixel coin 6 pixels wide instead of vanishing.
        const float width = std::max(turn, 0.1f);
        const float shade = 0.7f + 0.3f * turn;
        VectorPainter p(face.Width(), face.Height());
        for (int y = 0; y < p.Height(); ++y)
            for (int x = 0; x < p.Width(); ++x) {
                // Column of the face seen here, sampled between its two nearest columns (alpha-weighted).
                const float u = (static_cast<float>(x) + 0.5f - mid) / width + mid - 0.5f;
                // Floor, not a plain cast, which rounds towards zero: u = -0.5 must give column -1
                // and f = 0.5, not column 0 and f = -0.5.
                const int u0 = static_cast<int>(std::floor(u));
                const float f = u - static_cast<float>(u0);
                const Rgba a = face.Pixel(u0, y), b = face.Pixel(u0 + 1, y);
                const float alpha = a.a * (1.0f - f) + b.a * f;
                // Leaves the pixel clear and keeps the division by alpha below from dividing by
                // zero.
                if (alpha <= 0.0f)
                    continue;
                // Colours are weighted by alpha so that clear pixels add none. Halfway between a
                // solid red of 0.78 and a clear black pixel this gives 0.39 at alpha 0.5, and
                // dividing restores 0.78; a plain average would leave a dark fringe.
                const Rgba premul{a.r * a.a * (1.0f - f) + b.r * b.a * f,
                                  a.g * a.a * (1.0f - f) + b.g * b.a * f,
                                  a.b * a.a * (1.0f - f) + b.b * b.a * f, alpha};
                p.SetPixel(
                    x, y,
                    {premul.r / alpha * shade, premul.g / alpha * shade, premul.b / alpha * shade, alpha});
            }
        // Frame 0 is the still coin itself, under its own name "coin", and the resampled picture
        // is dropped.
        frames.push_back(k == 0 ? MakeCoinSprite() : UnitSprite(p, "coin-spin-" + std::to_string(k)));
    }
    return frames;
}

SpritePtr MakeSparkleSprite() {
    VectorPainter p(64, 64);
    const Vec2 c{32.0f, 32.0f};
    const Rgba white = Engine::Colors::White;
    p.SoftCircle(c, 22.0f, {1.0f, 1.0f, 1.0f, 0.45f});
    // Rays that taper: thin and long over thick and short.
    for (const auto& [reach, width] :
         {std::pair{27.0f, 3.0f}, std::pair{17.0f, 6.0f}, std::pair{9.0f, 10.0f}}) {
        // The rays are opaque white, so where they overlap at the centre they do not get brighter.
        p.Line({c.x, c.y - reach}, {c.x, c.y + reach}, width, white);
        p.Line({c.x - reach, c.y}, {c.x + reach, c.y}, width, white);
    }
    return UnitSprite(p, "sparkle");
}

SpritePtr MakePanelSprite() {
    VectorPainter p(kCellPixels, kCellPixels);
    p.FillRoundedRect({0.0f, 0.0f}, {kCell, kCell}, 26.0f, Engine::Colors::White);
    p.StrokeRoundedRect({0.0f, 0.0f}, {kCell, kCell}, 26.0f, 4.0f, kGreyRim);
    return UnitSprite(p, "panel");
}

SpritePtr MakeCircleButtonSprite() {
    VectorPainter p(kCellPixels, kCellPixels);
    p.FillCircle(kCenter, 46.0f, Engine::Colors::White);
    p.Ring(kCenter, 44.0f, 4.0f, kGreyRim);
    return UnitSprite(p, "circle-button");
}

SpritePtr MakeIconSprite(Icon icon) {
    VectorPainter p(kCellPixels, kCellPixels);
    const Rgba white = Engine::Colors::White;
    switch (icon) {
    case Icon::ArrowLeft:
    case Icon::ArrowRight: {
        // Drawn pointing left; mirrored for right.
        const float s = icon == Icon::ArrowLeft ? 1.0f : -1.0f;
        // Mirrors x about the middle of the cell: with s = -1, x = 28 becomes kCell - 28. Only x
        // changes, so both arrows sit at the same height.
        const auto at = [&](float x, float y) { return Vec2(kCell * 0.5f + s * (x - kCell * 0.5f), y); };
        p.Line(at(70.0f, 48.0f), at(28.0f, 48.0f), 12.0f, white);
        p.Line(at(28.0f, 48.0f), at(47.0f, 67.0f), 12.0f, white);
        p.Line(at(28.0f, 48.0f), at(47.0f, 29.0f), 12.0f, white);
        return UnitSprite(p, icon == Icon::ArrowLeft ? "icon-left" : "icon-right");
    }
    case Icon::Home:
        p.Line({20.0f, 50.0f}, {48.0f, 76.0f}, 10.0f, white);
        p.Line({48.0f, 76.0f}, {76.0f, 50.0f}, 10.0f, white);
        p.StrokeRoundedRect({29.0f, 20.0f}, {67.0f, 56.0f}, 4.0f, 9.0f, white);
        p.FillRoundedRect({42.0f, 20.0f}, {54.0f, 40.0f}, 2.0f, white);
        return UnitSprite(p, "icon-home");
    }
    // Reached only by a value that no case handles; the result is an unpainted picture, not a null
    // sprite.
    return UnitSprite(p, "icon");
}

std::vector<SpritePtr> MakeBackgroundSprites() {
    struct Pair {
        Rgba bottom, top;
    };
    static constexpr std::array<Pair, 5> kPairs = {{
        {{0.04f, 0.06f, 0.18f, 1.0f}, {0.1f, 0.34f, 0.44f, 1.0f}},  // navy to teal
        {{0.11f, 0.05f, 0.17f, 1.0f}, {0.38f, 0.18f, 0.44f, 1.0f}}, // plum to dusk
        {{0.03f, 0.11f, 0.11f, 1.0f}, {0.12f, 0.37f, 0.31f, 1.0f}}, // forest to sea green
        {{0.04f, 0.04f, 0.11f, 1.0f}, {0.2f, 0.22f, 0.5f, 1.0f}},   // midnight to indigo
        {{0.16f, 0.05f, 0.09f, 1.0f}, {0.5f, 0.23f, 0.3f, 1.0f}},   // maroon to rose
    }};
    constexpr int kWidth = 270, kHeight = 480;
    std::vector<SpritePtr> sprites;
    for (std::size_t i = 0; i < kPairs.size(); ++i) {
        VectorPainter p(kWidth, kHeight);
        p.FillVerticalGradient(kPairs[i].bottom, kPairs[i].top);
        // A faint glow centred at 85% of the height, over the lighter end of the gradient.
        p.SoftCircle({kWidth * 0.5f, kHeight * 0.85f}, kWidth * 0.95f, {1.0f, 1.0f, 1.0f, 0.12f});
        // At 100 pixels per unit the 270 by 480 picture measures 2.7 by 4.8 units, a 9:16 portrait
        // shape.
        sprites.push_back(Named(Engine::Sprite::Create(p.ToTexture(true), {}, {0.5f, 0.5f}, 100.0f),
                                "background-" + std::to_string(i)));
    }
    return sprites;
}

std::shared_ptr<Engine::Texture2D> MakeBackdropTexture() {
    // Periods that divide both sides, so the bands meet themselves across every edge.
    constexpr int kWidth = kBackdropSide, kHeight = kBackdropSide;
    constexpr float kWide = 32.0f, kFine = 16.0f;
    constexpr float kTau = 2.0f * std::numbers::pi_v<float>;
    std::vector<Rgba> pixels;
    pixels.reserve(static_cast<std::size_t>(kWidth * kHeight));
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            // Wide bands follow x + y and fine ones x - y, so they cross at right angles. A step
            // of one whole side adds full turns to the cosine only while kBackdropSide is a
            // multiple of 32.
            const float wide = 0.5f + 0.5f * std::cos(kTau * static_cast<float>(x + y) / kWide);
            const float fine = 0.5f + 0.5f * std::cos(kTau * static_cast<float>(x - y) / kFine);
            // The pattern lives in alpha alone. Multiplying fine by wide lets the fine bands fade
            // out between the wide ones. The weights add up to 1, so alpha stays between 0.15 and
            // 1 without clamping.
            pixels.push_back({1.0f, 1.0f, 1.0f, 0.15f + 0.65f * wide * wide + 0.2f * fine * wide});
        }
    auto texture = std::make_shared<Engine::Texture2D>(kWidth, kHeight);
    texture->SetPixels(pixels);
    // Repeat lets the texture tile past its edges, which is why the bands have to meet there.
    texture->SetWrap(Engine::WrapMode::Repeat);
    texture->Apply();
    return texture;
}

// Slot states and block are made with the default look and corner radius from their declarations.
GameSprites MakeGameSprites() {
    GameSprites s;
    s.slotStates = MakeSlotStates();
    s.particle = MakeParticleSprite();
    s.block = MakeBlockSprite();
    s.colourMarks = MakeColourMarkSprites();
    s.panel = MakePanelSprite();
    s.circleButton = MakeCircleButtonSprite();
    s.arrowLeft = MakeIconSprite(Icon::ArrowLeft);
    s.arrowRight = MakeIconSprite(Icon::ArrowRight);
    s.home = MakeIconSprite(Icon::Home);
    s.coinSpin = MakeCoinSpinSprites();
    // Shares the first spin frame instead of painting another coin, so coinSpin has to be filled
    // first and must not be empty.
    s.coin = s.coinSpin.front(); // the face on
    s.sparkle = MakeSparkleSprite();
    s.backgrounds = MakeBackgroundSprites();
    return s;
}

} // namespace Tolvane
