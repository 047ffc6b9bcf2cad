/*
 * Covers the piece definition, with its cell map and colours, and the GamePiece that turns it into
 * coloured block objects. Generate picks one colour and builds the blocks; later calls only
 * repaint them. A piece's enabled state is separate from that of its component and shows as the
 * alpha of its blocks.
 */
#include "engine/core/Random.h"
#include "tests/blockpuzzle/PieceFixture.h"

#include <algorithm>

using namespace Engine;
using TestSupport::Piece;
using TestSupport::PieceTest;
using Tolvane::GamePiece;

namespace {

Rgba SpriteColor(const SceneObject* block) {
    // A missing block gives a colour no sprite here has, so the comparison fails with a message
    // instead of dereferencing null.
    return block ? block->GetComponent<SpriteRenderer>()->Color() : Rgba(-1.0f);
}

TEST(GamePieceDefinition, HasBlockReadsTheMapRowZeroFirst) {
    // The strings are written top row first, while the map starts with the bottom row. (1, 1) is
    // index 1 * 3 + 1 = 4, a 1, and (0, 1) is index 3, a 0.
    const auto d = Piece({".#.", "###"}); // row 0: 1,1,1 / row 1: 0,1,0
    EXPECT_EQ(d.map, (std::vector<std::uint8_t>{1, 1, 1, 0, 1, 0}));
    EXPECT_TRUE(d.HasBlock(1, 1));
    EXPECT_FALSE(d.HasBlock(0, 1));
}

TEST(GamePieceDefinition, RandomColourIsEachOfTheColoursAndNothingElse) {
    const std::vector<Rgba> colors{{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    const auto d = Piece({"#"}, 1, colors);
    Random::InitState(7);
    std::vector<int> seen(colors.size(), 0);
    for (int i = 0; i < 60; ++i) {
        const auto it = std::find(colors.begin(), colors.end(), d.GetRandomColor());
        // Must stop the test here, since the end iterator would index past the counters on the
        // next line.
        ASSERT_NE(it, colors.end());
        ++seen[static_cast<std::size_t>(it - colors.begin())];
    }
    for (int n : seen)
        EXPECT_GT(n, 0);
}

TEST_F(PieceTest, GenerateBuildsOneBlockPerMapCellAtItsPieceCell) {
    const auto d = Piece({".#.", "###"}, 4, {{0.2f, 0.4f, 0.6f, 1.0f}, {0.9f, 0.1f, 0.1f, 1.0f}});
    GamePiece* piece = MakePiece(d);

    EXPECT_EQ(piece->Definition(), &d);
    EXPECT_EQ(piece->Width(), 3);
    EXPECT_EQ(piece->Height(), 2);
    EXPECT_TRUE(piece->Color() == d.colors[0] || piece->Color() == d.colors[1]);
    EXPECT_TRUE(piece->Enabled());

    // Built column by column: (0,0), (1,0), (1,1), (2,0).
    const std::vector<Int2> cells{{0, 0}, {1, 0}, {1, 1}, {2, 0}};
    const Transform& t = piece->GetTransform();
    ASSERT_EQ(t.ChildCount(), 4);
    for (int i = 0; i < 4; ++i) {
        SceneObject* block = piece->GetBlock(cells[static_cast<std::size_t>(i)]);
        ASSERT_NE(block, nullptr) << i;
        // Checks the order of creation as well as the position: child i has to be the block of
        // cells[i].
        EXPECT_EQ(t.GetChild(i), &block->GetTransform()) << i;
        EXPECT_EQ(block->GetTransform().LocalPosition(), Vec3(cells[static_cast<std::size_t>(i)], 0)) << i;
        EXPECT_EQ(SpriteColor(block), piece->Color()) << i;
    }
    for (Int2 gap : {Int2(0, 1), Int2(2, 1)})
        EXPECT_EQ(piece->GetBlock(gap), nullptr);
}

TEST_F(PieceTest, APaletteDealsItsOwnColoursInsteadOfTheDefinitions) {
    const auto d = Piece({"##"}, 2, {{0.2f, 0.4f, 0.6f, 1.0f}});
    const std::vector<Rgba> palette{{1, 0, 0, 1}, {0, 1, 0, 1}};
    Random::InitState(3);
    for (int i = 0; i < 20; ++i) {
        // Instantiated by hand because the palette has to be set before Generate chooses the
        // colour.
        auto* piece = rt.Instantiate(*pieceTemplate)->GetComponent<GamePiece>();
        piece->palette = palette;
        piece->Generate(d);
        EXPECT_NE(std::find(palette.begin(), palette.end(), piece->Color()), palette.end());
        EXPECT_EQ(SpriteColor(piece->GetBlock({1, 0})), piece->Color());
    }
}

TEST_F(PieceTest, DimmingKeepsTheColourAndEnablingRestoresFullAlpha) {
    const auto d = Piece({"##", "#."}, 3, {{0.2f, 0.4f, 0.6f, 1.0f}});
    GamePiece* piece = MakePiece(d);
    // The bottom string "#." is row 0 and gives only (0, 0); the top string "##" is row 1 and
    // gives (0, 1) and (1, 1).
    const std::vector<Int2> blocks{{0, 0}, {0, 1}, {1, 1}};

    piece->SetEnabled(false);
    EXPECT_FALSE(piece->Enabled());
    // The qualified name reaches the base class flag, which GamePiece's own Enabled() hides.
    EXPECT_TRUE(piece->Component::Enabled()) << "the component itself keeps running";
    for (Int2 c : blocks)
        EXPECT_EQ(SpriteColor(piece->GetBlock(c)), Rgba(0.2f, 0.4f, 0.6f, 0.5f));

    piece->SetEnabled(true);
    EXPECT_TRUE(piece->Enabled());
    for (Int2 c : blocks)
        EXPECT_EQ(SpriteColor(piece->GetBlock(c)), Rgba(0.2f, 0.4f, 0.6f, 1.0f));

    // Replaces the whole colour, alpha included, so 0.25 must arrive unchanged.
    piece->SetBlockColor({1, 1, 0, 0.25f});
    for (Int2 c : blocks)
        EXPECT_EQ(SpriteColor(piece->GetBlock(c)), Rgba(1, 1, 0, 0.25f));
}

TEST_F(PieceTest, AnUnbuiltPieceHasNothingToPaint) {
    auto* piece = rt.Instantiate(*pieceTemplate)->GetComponent<GamePiece>();
    // Without Generate there are no blocks to repaint, yet the enabled state is still recorded.
    piece->SetEnabled(false);
    piece->SetBlockColor({1, 0, 0, 1});
    EXPECT_FALSE(piece->Enabled());
    EXPECT_EQ(piece->Definition(), nullptr);
    EXPECT_EQ(piece->GetBlock({0, 0}), nullptr);
}

} // namespace
