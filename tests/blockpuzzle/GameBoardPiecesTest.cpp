/*
 * Checks how a GameBoard takes pieces and blocks: where a piece fits, which cells it paints, how
 * placing hands its blocks to the slots, which lines are full and how a block is thrown off. Each
 * test generates a board, fills cells with Occupy or OccupyAllBut, and then queries the board or
 * changes it. Cell (0, 0) is the bottom left and y grows upwards, whereas piece patterns are
 * written with the top row first. A piece's position is the board cell under its own cell (0, 0).
 */
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody2D.h"
#include "tests/blockpuzzle/PieceFixture.h"

#include <set>

using namespace Engine;
using TestSupport::Definition;
using TestSupport::FullDefinition;
using TestSupport::Piece;
using TestSupport::PieceTest;
using Tolvane::GameBoardSlot;
using Tolvane::GamePiece;
using Lines = std::vector<int>;

namespace {

TEST_F(PieceTest, PlacementStaysInsideTheBoard) {
    const auto d = FullDefinition(10, 8);
    board->GenerateBoard(d, false);
    const auto tall = Piece({"##", "##", "##"}); // 2 wide, 3 high
    GamePiece* piece = MakePiece(tall);
    struct Case {
        Int2 pos;
        bool fits;
    };
    // The piece is 2 by 3 on a board of 10 by 8, so the last origin that fits is (8, 5): 8 + 2 =
    // 10 and 5 + 3 = 8. One step further in either direction is out. Both overloads are held to
    // the same table.
    for (const Case& c : {Case{{8, 5}, true}, Case{{9, 5}, false}, Case{{8, 6}, false}, Case{{0, 0}, true},
                          Case{{-1, 0}, false}, Case{{0, -1}, false}, Case{{-1, -1}, false}}) {
        EXPECT_EQ(board->CanPlacePiece(*piece, c.pos), c.fits) << c.pos.x << "," << c.pos.y;
        EXPECT_EQ(board->CanPlacePiece(tall, c.pos.x, c.pos.y), c.fits) << c.pos.x << "," << c.pos.y;
    }
}

TEST_F(PieceTest, AGapOfThePieceMayLieOverAnOccupiedCell) {
    const auto d = FullDefinition(4, 4);
    board->GenerateBoard(d, false);
    // The top row comes first in the pattern, so the blocks are at (0, 0), (1, 0) and (0, 1).
    const auto corner = Piece({"#.", "##"}); // gap at piece cell (1, 1)
    Occupy({{2, 2}});
    EXPECT_TRUE(board->CanPlacePiece(corner, 1, 1)) << "(2, 2) lies under the gap";
    EXPECT_FALSE(board->CanPlacePiece(corner, 2, 1)) << "(2, 2) lies under the block at (0, 1)";
    EXPECT_FALSE(board->CanPlacePiece(corner, 1, 2)) << "(2, 2) lies under the block at (1, 0)";
}

TEST_F(PieceTest, PlacingMovesTheBlocksIntoTheSlotsAndDestroysThePiece) {
    const auto d = FullDefinition(6, 6);
    board->GenerateBoard(d, true);
    const auto corner = Piece({"#.", "##"});
    GamePiece* piece = MakePiece(corner);
    // The handles are taken before placing, because the piece is gone afterwards and can no longer
    // be asked for its blocks. A handle reads as empty once its object is destroyed.
    Handle<SceneObject> pieceObject = piece->GetSceneObject();
    const std::vector<Int2> cells{{0, 0}, {1, 0}, {0, 1}};
    std::vector<Handle<SceneObject>> blocks;
    for (Int2 c : cells)
        blocks.emplace_back(piece->GetBlock(c));

    board->PlacePiece(*piece, {3, 2});
    EXPECT_FALSE(pieceObject) << "the piece is destroyed at once";
    for (std::size_t i = 0; i < cells.size(); ++i) {
        GameBoardSlot* slot = board->GetSlot(3 + cells[i].x, 2 + cells[i].y);
        EXPECT_FALSE(slot->free);
        // The slot must hold the very object that belonged to the piece, not a copy. It becomes a
        // child of the slot at local position zero, so it sits exactly on the cell.
        EXPECT_EQ(slot->Block(), blocks[i].Get());
        const Transform& t = blocks[i]->GetTransform();
        EXPECT_EQ(t.Parent(), &slot->GetTransform());
        EXPECT_EQ(t.LocalPosition(), Vec3(0.0f));
        // One order lower puts placed blocks behind blocks that still have kBlockSortingOrder.
        EXPECT_EQ(blocks[i]->GetComponent<SpriteRenderer>()->SortingOrder(),
                  TestSupport::kBlockSortingOrder - 1);
    }
    EXPECT_TRUE(board->IsSlotFree(4, 3)) << "the cell under the gap";
    // A frame passes before the second look, so a destruction put off to the end of the frame
    // would show up here.
    rt.Step(0.02f);
    for (const auto& b : blocks)
        EXPECT_TRUE(b) << "blocks outlive the piece";
}

TEST_F(PieceTest, PaintingCoversTheCellsUnderTheBlocksOnlyWhenThePieceIsOnTheBoard) {
    const auto d = FullDefinition(4, 3);
    board->GenerateBoard(d, false);
    const auto corner = Piece({"#.", "##"});
    GamePiece* piece = MakePiece(corner);
    Occupy({{1, 1}}); // occupied cells are painted too
    // Draws the board as text, the top row first, with the first letter of each cell's state name.
    // An n is normal; h stands for highlight as well as hint.
    auto names = [&] {
        std::string s;
        for (int y = board->Height() - 1; y >= 0; --y) {
            for (int x = 0; x < board->Width(); ++x)
                s += board->GetSlotSpriteStateName({x, y})[0];
            s += '/';
        }
        return s;
    };

    board->HighlightBoard(*piece, {1, 0});
    // At (1, 0) the blocks cover (1, 0), (2, 0) and (1, 1), which gives nhhn in the bottom row and
    // nhnn above it. The cell (1, 1) is painted although it is occupied.
    EXPECT_EQ(names(), "nnnn/nhnn/nhhn/");
    board->ClearHighlights();
    board->SetSpriteState(*piece, {2, 1}, 2);
    EXPECT_EQ(names(), "nnhn/nnhh/nnnn/");
    board->ClearHighlights();

    // Each position pushes the piece over one edge: 3 + 2 exceeds the width of 4, 2 + 2 the height
    // of 3, and the last two start below zero. Nothing at all is painted then, not even the cells
    // that would still be on the board.
    for (Int2 off : {Int2(3, 0), Int2(0, 2), Int2(-1, 0), Int2(0, -1)}) {
        board->HighlightBoard(*piece, off);
        board->SetSpriteState(*piece, off, 2);
        EXPECT_EQ(names(), "nnnn/nnnn/nnnn/") << off.x << "," << off.y;
    }
}

TEST_F(PieceTest, SearchesGoColumnByColumn) {
    const auto d = FullDefinition(10, 8);
    board->GenerateBoard(d, false);
    const auto single = Piece({"#"});
    GamePiece* piece = MakePiece(single);
    EXPECT_EQ(board->GetFirstValidPosition(*piece), Int2(0, 0));
    // A single cell fits everywhere on an empty board, so the count is 10 * 8 = 80, well below the
    // limit.
    EXPECT_EQ(board->CanPlacePieceCount(*piece, 1000), 80);

    // Row by row (4, 0) would come first; column by column it is (2, 7).
    OccupyAllBut({{4, 0}, {2, 7}});
    EXPECT_EQ(board->GetFirstValidPosition(*piece), Int2(2, 7));
    EXPECT_TRUE(board->ValidateBoard(*piece));
    // The limit caps the count, and the search needs to go no further once it is reached. With two
    // free cells, 1 gives 1, 2 gives 2 and 3 still gives 2.
    struct Case {
        int max;
        int count;
    };
    // max <= 0 answers after the first candidate (0, 0), which is occupied.
    for (const Case& c : {Case{2, 2}, Case{1, 1}, Case{3, 2}, Case{0, 0}, Case{-1, 0}})
        EXPECT_EQ(board->CanPlacePieceCount(*piece, c.max), c.count) << "max " << c.max;

    board->GetSlot(2, 7)->SetBlock(rt.Instantiate(*blockTemplate));
    // A limit of 2 is enough to tell exactly one place from several without counting them all.
    EXPECT_EQ(board->CanPlacePieceCount(*piece, 2), 1) << "exactly one place left";
    EXPECT_EQ(board->GetFirstValidPosition(*piece), Int2(4, 0));
}

TEST_F(PieceTest, APieceThatFitsNowhere) {
    const auto d = FullDefinition(5, 5);
    board->GenerateBoard(d, false);
    const auto bar = Piece({"###"});
    GamePiece* piece = MakePiece(bar);
    // Every row has a block in its middle: no three free cells side by side anywhere.
    Occupy({{2, 0}, {2, 1}, {2, 2}, {2, 3}, {2, 4}});
    // (-1, -1) means that no place was found; it can't be mistaken for a cell, since those start
    // at 0.
    EXPECT_EQ(board->GetFirstValidPosition(*piece), Int2(-1, -1));
    EXPECT_EQ(board->CanPlacePieceCount(*piece, 2), 0);
    EXPECT_FALSE(board->ValidateBoard(*piece));

    const auto tooWide = Piece({"######"});
    GamePiece* wide = MakePiece(tooWide);
    // A fresh board rules out the column of blocks as the reason, leaving only the piece's width
    // of 6 against 5.
    board->GenerateBoard(d, false);
    EXPECT_EQ(board->GetFirstValidPosition(*wide), Int2(-1, -1)) << "wider than the board";
    EXPECT_EQ(board->CanPlacePieceCount(*wide, 1), 0);
}

TEST_F(PieceTest, LineChecksFindFullRowsAndColumns) {
    const auto d = FullDefinition(8, 8);
    board->GenerateBoard(d, false);
    EXPECT_EQ(board->CheckHorizontalLines(), Lines{});
    EXPECT_EQ(board->CheckVerticalLines(), Lines{});

    for (int i = 0; i < 8; ++i)
        Occupy({{i, 0}});
    // Starts at 1 because (3, 0) was already filled by the row.
    for (int i = 1; i < 8; ++i)
        Occupy({{3, i}});
    // Rows are reported by their y and columns by their x.
    EXPECT_EQ(board->CheckHorizontalLines(), Lines{0});
    EXPECT_EQ(board->CheckVerticalLines(), Lines{3});
    EXPECT_TRUE(board->CheckHorizontalLine(0));
    EXPECT_FALSE(board->CheckHorizontalLine(1));
    EXPECT_TRUE(board->CheckVerticalLine(3));
    EXPECT_FALSE(board->CheckVerticalLine(0));
}

TEST_F(PieceTest, ARowAndAColumnShareOneCellAndBothReportIt) {
    const auto d = FullDefinition(8, 8);
    board->GenerateBoard(d, false);
    for (int i = 0; i < 8; ++i)
        Occupy({{i, 2}});
    // Row 2 has already filled (5, 2), so the column leaves that cell out.
    for (int i = 0; i < 8; ++i)
        if (i != 2)
            Occupy({{5, i}});
    Occupy({{7, 7}, {0, 0}}); // stray blocks that complete nothing
    const Lines rows = board->CheckHorizontalLines();
    const Lines columns = board->CheckVerticalLines();
    EXPECT_EQ(rows, Lines{2});
    EXPECT_EQ(columns, Lines{5});
    // A set of block pointers removes the duplicate: 8 in the row and 8 in the column, less the
    // one at (5, 2) they share, makes 15.
    std::set<SceneObject*> cleared;
    for (int x = 0; x < 8; ++x)
        cleared.insert(board->GetSlot(x, 2)->Block());
    for (int y = 0; y < 8; ++y)
        cleared.insert(board->GetSlot(5, y)->Block());
    EXPECT_EQ(cleared.size(), 15u) << "the shared cell counts once";

    OccupyAllBut({});
    EXPECT_EQ(board->CheckHorizontalLines(), (Lines{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(board->CheckVerticalLines(), (Lines{0, 1, 2, 3, 4, 5, 6, 7}));
}

TEST_F(PieceTest, AHoleTakesNoBlockAndNoLineThroughItIsFull) {
    // 3 x 2, row 0 first: 1,1,1 / 0,1,1 -> (0, 1) is a hole.
    const auto d = Definition(3, 2, {1, 1, 1, 0, 1, 1});
    board->GenerateBoard(d, false);
    const auto single = Piece({"#"});
    GamePiece* piece = MakePiece(single);
    EXPECT_FALSE(board->CanPlacePiece(*piece, {0, 1}));
    EXPECT_EQ(board->CanPlacePieceCount(*piece, 100), 5);
    board->HighlightBoard(*piece, {0, 1}); // nothing to paint, nothing to crash on
    // All real cells of row 1 are now filled, and so is the one real cell of column 0, but the
    // hole keeps both from counting as full.
    Occupy({{1, 1}, {2, 1}, {0, 0}});
    EXPECT_EQ(board->CheckHorizontalLines(), Lines{});
    EXPECT_EQ(board->CheckVerticalLines(), Lines{});
    // This completes column 1, which has no hole. Row 0 still lacks (2, 0).
    Occupy({{1, 0}});
    EXPECT_EQ(board->CheckHorizontalLines(), Lines{});
    EXPECT_EQ(board->CheckVerticalLines(), (Lines{1}));
}

TEST_F(PieceTest, DestroyBlockThrowsTheBlockOffAndDestroysItTwoSecondsLater) {
    const auto d = FullDefinition(3, 3);
    board->GenerateBoard(d, true);
    Random::InitState(11);
    GameBoardSlot* slot = board->GetSlot(1, 1);
    Handle<SceneObject> block = rt.Instantiate(*blockTemplate);
    slot->SetBlock(block.Get());
    // Read after SetBlock, which has moved the block to its cell, so the later comparisons measure
    // only the throw.
    const Vec3 start = block->GetTransform().Position();

    // The slot is free at once, while the block lives on by itself with a dynamic body. The handle
    // is needed because the slot no longer leads to it.
    slot->DestroyBlock();
    EXPECT_TRUE(slot->free);
    EXPECT_EQ(slot->Block(), nullptr);
    auto* body = block->GetComponent<Rigidbody2D>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->BodyType(), RigidbodyType2D::Dynamic);
    const Vec2 v = body->Velocity();
    EXPECT_FLOAT_EQ(v.y, 3.0f);
    EXPECT_GE(v.x, -2.0f);
    EXPECT_LE(v.x, 2.0f);

    for (int i = 0; i < 15; ++i) // 0.3 s: still rising, drifting sideways
        rt.Step(0.02f);
    const Vec3 p = block->GetTransform().Position();
    EXPECT_GT(p.y, start.y + 0.3f);
    // Nothing slows the sideways drift, so the distance is speed times 0.3 s, with a small margin
    // for stepping.
    EXPECT_NEAR(p.x - start.x, v.x * 0.3f, 0.05f);

    for (int i = 0; i < 80; ++i) // 1.9 s
        rt.Step(0.02f);
    // The checks at 1.9 s and 2.1 s leave a margin on both sides of the two seconds, so rounding
    // in the summed steps can't decide the result. This one is an assertion because the next line
    // dereferences the block.
    ASSERT_TRUE(block) << "alive before 2 s";
    EXPECT_LT(block->GetTransform().Position().y, start.y) << "fallen under gravity";
    for (int i = 0; i < 10; ++i) // 2.1 s
        rt.Step(0.02f);
    EXPECT_FALSE(block);

    slot->DestroyBlock(); // an empty cell just stays free
    EXPECT_TRUE(slot->free);
}

TEST_F(PieceTest, ThrowsVaryWithTheRandomDraws) {
    const auto d = FullDefinition(8, 1);
    board->GenerateBoard(d, false);
    std::set<float> sideways;
    for (int x = 0; x < 8; ++x) {
        Occupy({{x, 0}});
        // The pointer has to be fetched before DestroyBlock, after which the slot returns null. It
        // stays valid here because no frame passes and the block has two seconds left.
        SceneObject* block = board->GetSlot(x, 0)->Block();
        board->GetSlot(x, 0)->DestroyBlock();
        sideways.insert(block->GetComponent<Rigidbody2D>()->Velocity().x);
    }
    // Eight throws need only five different speeds, which leaves room for draws that happen to be
    // equal.
    EXPECT_GT(sideways.size(), 4u);
}

} // namespace
