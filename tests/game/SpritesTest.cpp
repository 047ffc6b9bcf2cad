/*
 * Generates the game's sprites in memory and checks them pixel by pixel: the board cell looks, the
 * block, particle, panel, icons, backgrounds and the turning coin. The cell looks are built once
 * and shared by the SlotStatesTest cases, which find them by name, while the other tests make
 * their own sprites. Reads mostly go through At, which turns a position inside a sprite into one
 * in its texture, and whole pictures are compared through Bytes. The checks pin properties that
 * drawing relies on, such as lines that meet across cell edges, white pixels that take a tint and
 * padding around shared rectangles, rather than a stored reference image.
 */
#include "game/Sprites.h"

#include "engine/render/Texture2D.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>
#include <string>

using Engine::Rgba;
using Engine::SpritePtr;
using Engine::Vec2;
using namespace Tolvane;

namespace {

constexpr int N = kCellPixels;

// A pixel of a sprite, in its own rectangle's coordinates (0, 0 = its lower-left).
Rgba At(const SpritePtr& sprite, int x, int y) {
    // Several sprites can lie in one texture, so the rectangle's corner is added to x and y.
    // Nothing is clamped here: x = -1 or x = N reads the pixel just outside the rectangle, which
    // the padding test uses on purpose.
    const Engine::SpriteRect& r = sprite->Rect();
    return sprite->Texture()->GetPixel(static_cast<int>(r.x) + x, static_cast<int>(r.y) + y);
}

// Holds one set of looks for the whole suite, since a pixel test needs them only for reading. No
// test may change the set, or the result would depend on the order in which tests run.
class SlotStatesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_states = new std::vector<SpriteState>(MakeSlotStates()); }
    // Runs after the suite's last test. References handed out by State point into this vector and
    // end with it.
    static void TearDownTestSuite() {
        delete s_states;
        s_states = nullptr;
    }
    static const SpriteState& State(const std::string& name) {
        for (const SpriteState& s : *s_states)
            if (s.name == name)
                return s;
        // ADD_FAILURE records the failure but does not leave the function, so a reference must
        // still be returned. The first look stands in for the unknown one, which requires the set
        // not to be empty.
        ADD_FAILURE() << "no state " << name;
        return s_states->front();
    }
    static std::vector<SpriteState>* s_states;
};
std::vector<SpriteState>* SlotStatesTest::s_states = nullptr;

// Compares position as well as spelling: a look that is added, renamed or moved fails here, even
// if each picture is still right.
TEST_F(SlotStatesTest, LooksComeInIndexOrder) {
    const std::vector<std::string> expected = {
        "normal",    "highlight",   "hint",         "circle",    "up-right",    "up-left",    "down-right",
        "down-left", "circle-left", "circle-right", "circle-up", "circle-down", "horizontal", "vertical"};
    std::vector<std::string> names;
    for (const SpriteState& s : *s_states)
        names.push_back(s.name);
    EXPECT_EQ(names, expected);
    for (const SpriteState& s : *s_states)
        EXPECT_TRUE(s.background) << s.name;
}

// The four flags say which edge midpoints a tile's line must reach; dot says whether the round dot
// sits on its centre. The corners and the two straights have no dot.
struct TileCase {
    const char* name;
    bool left, right, up, down, dot;
};

const TileCase kTileCases[] = {
    {"circle", false, false, false, false, true},      {"up-right", false, true, true, false, false},
    {"up-left", true, false, true, false, false},      {"down-right", false, true, false, true, false},
    {"down-left", true, false, false, true, false},    {"circle-left", true, false, false, false, true},
    {"circle-right", false, true, false, false, true}, {"circle-up", false, false, true, false, true},
    {"circle-down", false, false, false, true, true},  {"horizontal", true, true, false, false, false},
    {"vertical", false, false, true, true, false},
};

// The edge midpoints, and points 18.5 pixels from the centre towards them (inside the end dot, but
// beyond the reach of a line going elsewhere).
struct Side {
    const char* name;
    int edgeX, edgeY, nearX, nearY;
};
// The order left, right, up, down must match the arms array in the test below, which pairs the two
// by index. The offsets 19 and 18 differ because a pixel's middle lies half a pixel past its
// index: N/2 - 19 + 0.5 and N/2 + 18 + 0.5 are both 18.5 from N/2.
const Side kSides[] = {
    {"left", 0, N / 2, N / 2 - 19, N / 2},
    {"right", N - 1, N / 2, N / 2 + 18, N / 2},
    {"up", N / 2, N - 1, N / 2, N / 2 + 18},
    {"down", N / 2, 0, N / 2, N / 2 - 19},
};

TEST_F(SlotStatesTest, EachTileReachesExactlyTheEdgeMidpointsItNames) {
    for (const TileCase& tile : kTileCases) {
        SCOPED_TRACE(tile.name);
        const SpritePtr& bg = State(tile.name).background;
        const bool arms[] = {tile.left, tile.right, tile.up, tile.down};
        EXPECT_GT(At(bg, N / 2, N / 2).a, 0.99f) << "centre";
        for (int i = 0; i < 4; ++i) {
            const Side& side = kSides[i];
            const float edge = At(bg, side.edgeX, side.edgeY).a;
            // An arm must be solid right up to the last pixel, and an edge without one must be
            // clear, so a path neither breaks between cells nor pokes into a neighbour it does not
            // join.
            if (arms[i])
                EXPECT_GT(edge, 0.99f) << side.name << " edge";
            else
                EXPECT_LT(edge, 0.01f) << side.name << " edge";
            // Only sides without an arm are probed near the centre, since an arm would cover the
            // point whether or not there is a dot. Without a dot the limit is 0.5 rather than 0,
            // which leaves room for a translucent cell behind the line.
            if (!arms[i]) {
                const float nearCentre = At(bg, side.nearX, side.nearY).a;
                if (tile.dot)
                    EXPECT_GT(nearCentre, 0.99f) << "dot towards " << side.name;
                else
                    EXPECT_LT(nearCentre, 0.5f) << "nothing but the cell towards " << side.name;
            }
        }
    }
}

TEST_F(SlotStatesTest, CircleIsOnlyTheCentreDot) {
    const SpritePtr& bg = State("circle").background;
    int solid = 0;
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x)
            solid += At(bg, x, y).a > 0.5f ? 1 : 0;
    // A dot of about a fifth of the cell's width in radius; no arm adds to it.
    const float dotArea = static_cast<float>(solid);
    // Solves area = pi * r * r for r, so the whole picture is measured and not just one row. In a
    // cell 100 pixels wide, 1520 solid pixels give a radius of about 22, which is 0.22 * N.
    EXPECT_NEAR(std::sqrt(dotArea / std::numbers::pi_v<float>), 0.22f * N, 2.0f);
    for (const Side& side : kSides) {
        // The point half-way to an edge is about 0.25 * N from the centre, just beyond the dot's
        // 0.22 * N, so a stub of an arm would show up here.
        const int hx = (side.edgeX + N / 2) / 2, hy = (side.edgeY + N / 2) / 2;
        EXPECT_LT(At(bg, hx, hy).a, 0.5f) << "half way " << side.name;
    }
}

// Where two path cells meet, both lines must cross the shared edge at the same place and width.
TEST_F(SlotStatesTest, ArmsCrossEveryEdgeWithTheSameProfile) {
    // The left column of the horizontal tile serves as the reference for all four edges of all
    // tiles.
    const SpritePtr& reference = State("horizontal").background;
    std::vector<float> profile;
    for (int y = 0; y < N; ++y)
        profile.push_back(At(reference, 0, y).a);
    // The limit of 1.5 / 255 accepts a difference of one 8-bit step and rejects two, here and in
    // the comparisons below.
    for (int i = 0; i < N; ++i)
        EXPECT_NEAR(profile[static_cast<std::size_t>(i)], profile[static_cast<std::size_t>(N - 1 - i)],
                    1.5f / 255)
            << "the line is centred";
    for (const TileCase& tile : kTileCases) {
        const SpritePtr& bg = State(tile.name).background;
        // For left and right edges i runs upwards, for up and down edges it runs across. Both are
        // held to one profile, so horizontal and vertical lines have the same width.
        for (int i = 0; i < N; ++i) {
            const float expected = profile[static_cast<std::size_t>(i)];
            if (tile.left) {
                EXPECT_NEAR(At(bg, 0, i).a, expected, 1.5f / 255) << tile.name << " left " << i;
            }
            if (tile.right) {
                EXPECT_NEAR(At(bg, N - 1, i).a, expected, 1.5f / 255) << tile.name << " right " << i;
            }
            if (tile.up) {
                EXPECT_NEAR(At(bg, i, N - 1).a, expected, 1.5f / 255) << tile.name << " up " << i;
            }
            if (tile.down) {
                EXPECT_NEAR(At(bg, i, 0).a, expected, 1.5f / 255) << tile.name << " down " << i;
            }
        }
    }
}

// The path colour comes in through the renderer, so the picture itself must be pure white.
TEST_F(SlotStatesTest, PathTilesAreWhiteAndUntinted) {
    for (const TileCase& tile : kTileCases) {
        const SpriteState& state = State(tile.name);
        EXPECT_EQ(state.backgroundColor, Engine::Colors::White) << tile.name;
        EXPECT_EQ(state.foregroundColor, Engine::Colors::White) << tile.name;
        // The foreground may be null, and then there is nothing to check. The pictures that do
        // exist must all be white.
        for (const SpritePtr& sprite : {state.background, state.foreground}) {
            if (!sprite)
                continue;
            for (int y = 0; y < N; ++y)
                for (int x = 0; x < N; ++x) {
                    const Rgba c = At(sprite, x, y);
                    // Fully transparent pixels may hold any colour. Half-covered edge pixels must
                    // be white too, with the softness in alpha alone, or a tinted line would get a
                    // dark rim.
                    if (c.a > 0.0f) {
                        ASSERT_TRUE(c.r == 1.0f && c.g == 1.0f && c.b == 1.0f)
                            << tile.name << " (" << x << ", " << y << ")";
                    }
                }
        }
    }
}

TEST_F(SlotStatesTest, EverySlotSpriteIsOneUnitAroundItsCentre) {
    for (const SpriteState& s : *s_states)
        for (const SpritePtr& sprite : {s.background, s.foreground}) {
            if (!sprite)
                continue;
            // Exact equality is intended: a picture of one unit around (0, 0) fills its cell and
            // touches the next without a gap or an overlap.
            EXPECT_EQ(sprite->Bounds().size, Vec2(1.0f, 1.0f)) << s.name;
            EXPECT_EQ(sprite->Bounds().center, Vec2(0.0f, 0.0f)) << s.name;
        }
}

TEST_F(SlotStatesTest, NormalHighlightAndHintLookDifferent) {
    const Rgba normal = At(State("normal").background, N / 2, N / 2);
    EXPECT_GT(normal.a, 0.2f);
    EXPECT_LT(normal.a, 0.8f) << "translucent";
    EXPECT_LT(normal.r + normal.g + normal.b, 0.9f) << "dark";
    const char* names[] = {"normal", "highlight", "hint"};
    // Takes each pair of looks once, and compares it at the centre and near the bottom edge, so a
    // difference in only one of the two places is not enough.
    for (int a = 0; a < 3; ++a)
        for (int b = a + 1; b < 3; ++b)
            for (const auto& [x, y] : {std::pair{N / 2, N / 2}, std::pair{N / 2, 4}}) {
                const Rgba ca = At(State(names[a]).background, x, y),
                           cb = At(State(names[b]).background, x, y);
                // The distance covers all four channels, so a change of opacity counts as well as
                // a change of colour.
                EXPECT_GT(glm::length(ca - cb), 0.1f) << names[a] << " vs " << names[b] << " at " << y;
            }
    // The highlight outlines the cell more brightly than the normal look.
    EXPECT_GT(At(State("highlight").background, N / 2, 4).a,
              At(State("normal").background, N / 2, 4).a + 0.3f);
}

// All looks share a texture, so neighbouring pictures must not overlap or bleed into each other
// under bilinear filtering: the pixels around each rectangle repeat its edge.
TEST_F(SlotStatesTest, SharedTextureRectanglesAreSeparateAndPadded) {
    std::vector<SpritePtr> sprites;
    for (const SpriteState& s : *s_states)
        for (const SpritePtr& sprite : {s.background, s.foreground})
            if (sprite)
                sprites.push_back(sprite);
    const auto texture = sprites.front()->Texture();
    for (const SpritePtr& sprite : sprites) {
        // Compares the texture objects, not their contents: equal copies would fail. The loops
        // below rely on this, because rectangles can only be compared within one texture.
        ASSERT_EQ(sprite->Texture(), texture) << sprite->Name();
        // Bilinear filtering at a sprite's border mixes in the pixel beyond it. With that pixel
        // equal to the edge, the mix gives the edge colour again.
        for (int i = 0; i < N; ++i) {
            ASSERT_EQ(At(sprite, -1, i), At(sprite, 0, i)) << sprite->Name();
            ASSERT_EQ(At(sprite, N, i), At(sprite, N - 1, i)) << sprite->Name();
            ASSERT_EQ(At(sprite, i, -1), At(sprite, i, 0)) << sprite->Name();
            ASSERT_EQ(At(sprite, i, N), At(sprite, i, N - 1)) << sprite->Name();
        }
    }
    for (std::size_t a = 0; a < sprites.size(); ++a)
        for (std::size_t b = a + 1; b < sprites.size(); ++b) {
            const Engine::SpriteRect &ra = sprites[a]->Rect(), &rb = sprites[b]->Rect();
            // Being clear of each other in one direction is enough. The 2 leaves one padding pixel
            // for each side: a rectangle at x = 1 that is 100 wide allows the next from x = 103.
            // Two looks that use the same rectangle also fail.
            const bool apart = ra.x + ra.width + 2 <= rb.x || rb.x + rb.width + 2 <= ra.x ||
                               ra.y + ra.height + 2 <= rb.y || rb.y + rb.height + 2 <= ra.y;
            EXPECT_TRUE(apart) << sprites[a]->Name() << " and " << sprites[b]->Name();
        }
}

// Copies the entire texture, not just the sprite's rectangle, so sprites that share a texture give
// equal bytes.
std::vector<std::uint8_t> Bytes(const SpritePtr& s) {
    const auto d = s->Texture()->Data();
    return {d.begin(), d.end()};
}

TEST(SpritesTest, GenerationIsDeterministic) {
    const GameSprites a = MakeGameSprites(), b = MakeGameSprites();
    ASSERT_EQ(a.slotStates.size(), b.slotStates.size());
    // One look stands for all of them, as the shared texture's bytes include every slot picture.
    EXPECT_EQ(Bytes(a.slotStates[0].background), Bytes(b.slotStates[0].background));
    for (const auto& [x, y] : {std::pair{a.particle, b.particle}, std::pair{a.block, b.block},
                               std::pair{a.panel, b.panel}, std::pair{a.circleButton, b.circleButton},
                               std::pair{a.arrowLeft, b.arrowLeft}, std::pair{a.home, b.home}})
        EXPECT_EQ(Bytes(x), Bytes(y)) << x->Name();
    // Has to stop the test on a mismatch, because the loop below indexes both lists by the size of
    // the first.
    ASSERT_EQ(a.backgrounds.size(), b.backgrounds.size());
    for (std::size_t i = 0; i < a.backgrounds.size(); ++i)
        EXPECT_EQ(Bytes(a.backgrounds[i]), Bytes(b.backgrounds[i]));
}

TEST(SpritesTest, ObjectSpritesAreOneUnitAroundTheirCentre) {
    const GameSprites s = MakeGameSprites();
    for (const SpritePtr& sprite : {s.particle, s.block, s.circleButton, s.arrowLeft, s.arrowRight, s.home}) {
        EXPECT_EQ(sprite->Bounds().size, Vec2(1.0f, 1.0f)) << sprite->Name();
        EXPECT_EQ(sprite->Bounds().center, Vec2(0.0f, 0.0f)) << sprite->Name();
    }
}

// A block takes its piece's colour from the renderer: it is neutral grey to white, lit from above.
TEST(SpritesTest, BlockIsNeutralAndLitFromAbove) {
    const SpritePtr block = MakeBlockSprite();
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            const Rgba c = At(block, x, y);
            if (c.a > 0.0f) {
                // The spread between the strongest and weakest channel measures the tint: 0.80,
                // 0.80, 0.76 passes with 0.04, while 0.80, 0.80, 0.70 fails.
                ASSERT_LT(std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}), 0.05f) << x << ", " << y;
            }
        }
    EXPECT_EQ(At(block, N / 2, N / 2).a, 1.0f);
    // Rows count from the bottom, so N - 5 is the fifth row from the top and 4 the fifth from the
    // bottom, at the same distance from their edges.
    EXPECT_GT(At(block, N / 2, N - 5).r, At(block, N / 2, 4).r + 0.2f);
    EXPECT_EQ(At(block, 0, 0).a, 0.0f) << "rounded corner";
}

TEST(SpritesTest, ParticleGlowsOutFromTheCentre) {
    const SpritePtr p = MakeParticleSprite();
    const int w = static_cast<int>(p->Rect().width);
    EXPECT_EQ(At(p, w / 2, w / 2).a, 1.0f);
    EXPECT_GT(At(p, w / 2 + w / 6, w / 2).a, At(p, w / 2 + w / 3, w / 2).a);
    // Checks the bottom row and the left column. A glow that still had strength there would show
    // the square outline of its picture.
    for (int i = 0; i < w; ++i) {
        EXPECT_LT(At(p, i, 0).a, 0.02f);
        EXPECT_LT(At(p, 0, i).a, 0.02f);
    }
}

// Nine-slice stretches the middle bands, so along a band the picture must not change.
TEST(SpritesTest, PanelMiddleBandsAreUniform) {
    const SpritePtr panel = MakePanelSprite();
    const int size = static_cast<int>(panel->Rect().width);
    const int b = static_cast<int>(kPanelBorder);
    // Without a middle band the loop below would run zero times and pass without checking
    // anything. It also guarantees that size / 2, the reference row and column, lies inside the
    // band.
    ASSERT_LT(2 * b, size);
    for (int i = b; i < size - b; ++i)
        for (int j = 0; j < size; ++j) {
            // First all rows of the middle band must equal the centre row, then all columns the
            // centre column. With a border of 20 in a picture of 64, i runs from 20 to 43 and is
            // compared with 32.
            ASSERT_EQ(At(panel, j, i), At(panel, j, size / 2)) << "row " << i << " column " << j;
            ASSERT_EQ(At(panel, i, j), At(panel, size / 2, j)) << "column " << i << " row " << j;
        }
    EXPECT_EQ(At(panel, size / 2, size / 2).a, 1.0f);
    EXPECT_EQ(At(panel, 0, 0).a, 0.0f) << "rounded corner";
}

TEST(SpritesTest, ArrowsMirrorEachOtherAndIconsAreWhite) {
    const SpritePtr left = MakeIconSprite(Icon::ArrowLeft), right = MakeIconSprite(Icon::ArrowRight);
    int covered = 0;
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            ASSERT_EQ(At(left, x, y), At(right, N - 1 - x, y)) << x << ", " << y;
            covered += At(left, x, y).a > 0.5f ? 1 : 0;
        }
    // Two empty pictures would also mirror each other, so at least a twentieth of the cell must be
    // solid.
    EXPECT_GT(covered, N * N / 20);
    // The head is on the left: its upper stroke is there and not at the mirrored place.
    EXPECT_GT(At(left, 35, 60).a, 0.5f);
    // 35 and 60 are fixed pixels, not shares of N, so they depend on the cell's size and on the
    // arrow's shape.
    EXPECT_LT(At(left, N - 1 - 35, 60).a, 0.5f);
    const SpritePtr home = MakeIconSprite(Icon::Home);
    EXPECT_GT(At(home, N / 2, N / 2 + 24).a, 0.5f) << "roof";
    // The right arrow needs no pass of its own: it was found equal to the mirrored left one,
    // colour included.
    for (const SpritePtr& icon : {left, home})
        for (int y = 0; y < N; ++y)
            for (int x = 0; x < N; ++x)
                if (At(icon, x, y).a > 0.0f) {
                    ASSERT_EQ(Engine::Vec3(At(icon, x, y)), Engine::Vec3(1.0f)) << icon->Name();
                }
}

TEST(SpritesTest, BackgroundsArePortraitOpaqueGradientsAndDistinct) {
    const std::vector<SpritePtr> backgrounds = MakeBackgroundSprites();
    ASSERT_GE(backgrounds.size(), 3u);
    std::set<std::vector<std::uint8_t>> distinct;
    for (const SpritePtr& bg : backgrounds) {
        const auto& t = *bg->Texture();
        EXPECT_EQ(t.Width(), 270);
        EXPECT_EQ(t.Height(), 480);
        EXPECT_GT(bg->Bounds().size.y, bg->Bounds().size.x);
        // Adds up the plain channel values of one row. It also checks that each pixel it reads is
        // opaque, so opacity is tested for the two rows measured below.
        const auto luminance = [&](int y) {
            float sum = 0.0f;
            for (int x = 0; x < t.Width(); ++x) {
                const Rgba c = t.GetPixel(x, y);
                EXPECT_EQ(c.a, 1.0f);
                sum += c.r + c.g + c.b;
            }
            return sum;
        };
        // The factor asks for a clear gradient: if the bottom row sums to 100, the top row must
        // exceed 150.
        EXPECT_GT(luminance(t.Height() - 1), luminance(0) * 1.5f) << bg->Name() << ": lighter at the top";
        // A set keeps equal pictures once, so two identical backgrounds leave it smaller than the
        // list.
        distinct.insert(Bytes(bg));
    }
    EXPECT_EQ(distinct.size(), backgrounds.size());
}

} // namespace

// The coin's turn starts face on, narrows to its edge half-way and widens back the same way, at
// full height all along: each frame is the coin seen from a turned angle, not a squashed square.
TEST(SpritesTest, TheCoinTurnsFromFaceToEdgeAndBack) {
    const std::vector<SpritePtr> turn = MakeCoinSpinSprites();
    ASSERT_EQ(static_cast<int>(turn.size()), kCoinSpinFrames);
    const SpritePtr coin = MakeCoinSprite();
    EXPECT_EQ(Bytes(turn.front()), Bytes(coin)) << "frame 0 is the coin as it rests";
    // Counts the solid pixels along the middle row when across is true, otherwise along the middle
    // column. The 64 and 32 are fixed and assume a coin picture 64 pixels wide and high.
    const auto opaque = [](const SpritePtr& s, bool across) {
        int count = 0;
        for (int i = 0; i < 64; ++i)
            count += (across ? At(s, i, 32) : At(s, 32, i)).a > 0.5f ? 1 : 0;
        return count;
    };
    const int face = opaque(coin, true);
    std::vector<int> widths;
    for (const SpritePtr& frame : turn) {
        widths.push_back(opaque(frame, true));
        EXPECT_EQ(opaque(frame, false), opaque(coin, false)) << frame->Name() << " keeps its height";
    }
    EXPECT_EQ(widths.front(), face);
    const int half = kCoinSpinFrames / 2;
    // Integer division: a face 60 pixels wide allows at most 12 here. Not zero, since a coin seen
    // on edge may still show its thickness.
    EXPECT_LE(widths[half], face / 5) << "edge on half-way";
    for (int k = 1; k < kCoinSpinFrames; ++k) {
        // Pairs each frame with the one as far from the end: of 12 frames, 1 goes with 11 and 5
        // with 7, and 6 meets itself. Starting at k = 1 keeps kCoinSpinFrames - k inside the list.
        EXPECT_NEAR(widths[k], widths[kCoinSpinFrames - k], 1) << "frame " << k;
        // Strict narrowing is asked only up to the half-way frame. The way back follows from the
        // pairing above, to within one pixel.
        if (k <= half) {
            EXPECT_LT(widths[k], widths[k - 1]) << "narrows, frame " << k;
        }
    }
}
