/*
 * Drives a block puzzle through simulated pointer input and simulated frames, then checks board,
 * tray, score, sounds and effects. A test defines pieces, passes three to Build in tray order,
 * fills cells by hand, runs a frame to let the game start, and then presses, moves and releases;
 * DropOn does those three in one call. Sounds() returns what was played since its previous call,
 * so a bare call before an action discards earlier sounds, while Errors() keeps accumulating.
 * Looks() gives the board as text with the top row first, so board row y is entry 7 - y. The
 * parameterised suites run one scenario over several boards or pieces.
 */
#include "tests/blockpuzzle/PuzzleFixture.h"

#include "animation/FadeOutDestructor.h"
#include "blockpuzzle/MoveTo.h"

#include <algorithm>
#include <cmath>
#include <ostream>

using namespace Engine;
using namespace Tolvane;
using TestSupport::Piece;
using TestSupport::PuzzleTest;
using Texts = std::vector<std::string>;

namespace {

constexpr Rgba kGreen{0.0f, 1.0f, 0.0f, 1.0f};
constexpr Rgba kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// Compares channel by channel with a small tolerance, because colours are floats. A null block
// stops this helper, but ASSERT returns from the helper alone, so the calling test carries on.
void ExpectColor(const SceneObject* block, const Rgba& expected) {
    ASSERT_NE(block, nullptr);
    const Rgba c = block->GetComponent<SpriteRenderer>()->Color();
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(c[i], expected[i], 1e-6f) << block->Name() << " channel " << i;
}

// Every block of a piece has this alpha (and its own colour otherwise).
void ExpectPieceAlpha(const GamePiece* piece, float alpha) {
    ASSERT_NE(piece, nullptr);
    for (int x = 0; x < piece->Width(); ++x)
        for (int y = 0; y < piece->Height(); ++y)
            if (const SceneObject* block = piece->GetBlock({x, y})) {
                // Starts from the piece's own colour and replaces just the alpha, so a dimming
                // that also shifted red, green or blue would fail. Cells of the bounding box
                // without a block are skipped.
                Rgba expected = piece->Color();
                expected.a = alpha;
                ExpectColor(block, expected);
            }
}

} // namespace

TEST_F(PuzzleTest, ADropThroughThePointerHighlightsPlacesAndScoresThePieceOnly) {
    const auto bar = Piece({"##"}, 2, {kGreen});
    const auto single = Piece({"#"}, 1);
    Build({&bar, &single, &single});
    Frame();
    EXPECT_EQ(Score(), 0) << "a new game starts at 0";
    // Empties the sound list, so that the next check sees the pick-up by itself.
    Sounds();

    Press(0);
    EXPECT_EQ(Sounds(), Texts{"pickup"});
    EXPECT_EQ(puzzle->Selected(), PieceAt(0));
    MoveTo({3, 4});
    // The bar's lower left cell follows the pointer: at (3, 4) it covers columns 3 and 4 of row 4,
    // which is the fourth string because 7 - 4 = 3.
    EXPECT_EQ(Looks(), (Texts{"........", "........", "........", "...HH...", "........", "........",
                              "........", "........"}));
    // Here the bar would need columns 7 and 8, and the board ends at column 7. The move back to
    // (3, 4) afterwards restores a valid position for the drop.
    MoveTo({7, 4});
    EXPECT_EQ(Looks(), Texts(8, "........")) << "the bar would stick out: nothing is highlighted";
    MoveTo({3, 4});

    GamePiece* piece = PieceAt(0);
    // The handles are taken before the release, since the drop empties place 0 and the blocks can
    // no longer be reached through the tray.
    Handle<SceneObject> left = piece->GetBlock({0, 0});
    Handle<SceneObject> right = piece->GetBlock({1, 0});
    Release();

    // The board holds the very same block objects the piece had, not copies, which is why the
    // pointers are compared.
    EXPECT_EQ(board->GetSlot(3, 4)->Block(), left.Get());
    EXPECT_EQ(board->GetSlot(4, 4)->Block(), right.Get());
    EXPECT_FALSE(board->IsSlotFree(3, 4));
    EXPECT_FALSE(board->IsSlotFree(4, 4));
    ExpectColor(left.Get(), kGreen);
    EXPECT_EQ(Score(), 2);
    EXPECT_EQ(Sounds(), Texts{"drop"});
    EXPECT_EQ(Looks(), Texts(8, "........"));
    EXPECT_EQ(puzzle->Selected(), nullptr);
    EXPECT_TRUE(places[0]->Empty());
    EXPECT_FALSE(places[1]->Empty());
    EXPECT_FALSE(places[2]->Empty());
    EXPECT_FALSE(fireEffect->ActiveSelf());
    EXPECT_FALSE(pointsWidget->ActiveSelf());
    EXPECT_FALSE(gameoverPanel->ActiveSelf());
    EXPECT_EQ(pool->AllocatedCount(), 0) << "no line, no particles";
    // This key appears when a game ends, so its absence shows that the game is still running.
    EXPECT_FALSE(Prefs::HasKey("current.points"));
    EXPECT_TRUE(Errors().empty());

    MoveTo({0, 0});
    Release();
    EXPECT_TRUE(Sounds().empty()) << "nothing is selected: moves and releases do nothing";
    EXPECT_EQ(Score(), 2);
}

// A score near the int limit (a long game, a generous piece) stops at the limit, drop and lines alike.
TEST_F(PuzzleTest, TheScoreSaturatesInsteadOfOverflowing) {
    const auto big = Piece({"#"}, 9000);
    Build({&big, &big, &big});
    // Fills row 0 except for column 0, so that the single block dropped at (0, 0) completes it and
    // the line bonus is added as well.
    for (int i = 1; i < 8; ++i)
        Occupy({{i, 0}});
    Frame();
    // Set after the first frame because starting a game puts the score at 0. Five points of room
    // are left, so the 9000 for the drop and the 8 for the row would each overflow on their own.
    Prefs::SetInt("score", INT_MAX - 5);
    Press(0);
    MoveTo({0, 0});
    Release();
    EXPECT_EQ(Score(), INT_MAX) << "9000 points and a cleared row of 8 on top of INT_MAX - 5";
}

// Row 2 and column 5 of an 8 x 8 board completed by one block: 15 blocks (the shared cell once),
// dissolving one every 0.05 s, so the routine takes 0.75 s.
TEST_F(PuzzleTest, ARowAndAColumnClearFifteenBlocksOneEveryTwentiethOfASecondIntoParticles) {
    const auto single = Piece({"#"}, 1, {kGreen});
    Build({&single, &single, &single});
    // Leaves out (5, 2) in both directions: 7 blocks in row 2 and 7 in column 5, 14 in all, with
    // the dropped block as the fifteenth.
    for (int i = 0; i < 8; ++i) {
        if (i != 5)
            Occupy({{i, 2}});
        if (i != 2)
            Occupy({{5, i}});
    }
    ASSERT_TRUE(board->IsSlotFree(5, 2));
    // Expected dissolve order: row 2 left to right, then column 5 bottom to top without row 2.
    std::vector<Int2> order;
    for (int x = 0; x < 8; ++x)
        order.push_back({x, 2});
    for (int y = 0; y < 8; ++y)
        if (y != 2)
            order.push_back({5, y});
    Frame();
    Sounds();

    Press(0);
    MoveTo({5, 2});
    std::vector<Handle<SceneObject>> blocks;
    std::vector<Vec3> positions;
    // Collected before the release, while the blocks can still be found. The block for (5, 2) is
    // still in the tray, so it comes from the piece, and the others come from their slots. Index i
    // in blocks and positions matches index i in the dissolve order.
    for (Int2 c : order) {
        blocks.emplace_back(c == Int2(5, 2) ? PieceAt(0)->GetBlock({0, 0})
                                            : board->GetSlot(c.x, c.y)->Block());
        positions.push_back(WorldAt(static_cast<float>(c.x), static_cast<float>(c.y)));
    }
    ASSERT_EQ(blocks.size(), 15u);
    Release();

    // One point for the piece and 15 for the cleared blocks, all credited at the drop and not as
    // the blocks dissolve.
    EXPECT_EQ(Score(), 1 + 15);
    EXPECT_TRUE(fireEffect->ActiveSelf());
    // The cells are free at once, although 14 of the block objects are still there waiting to
    // dissolve.
    for (Int2 c : order)
        EXPECT_TRUE(board->IsSlotFree(c.x, c.y)) << c.x << "," << c.y;
    // Starts at 1 because block 0 was destroyed during the drop, and its handle is now null.
    for (std::size_t i = 1; i < blocks.size(); ++i)
        ExpectColor(blocks[i].Get(), kGreen);
    EXPECT_EQ(Sounds(), (Texts{"pickup", "drop", "point"}));

    // The first block went at once, in the frame of the drop.
    auto gone = [&](std::size_t n) {
        // A handle tests false once its object is destroyed, so this demands that exactly the
        // first n blocks are gone and the later ones still exist.
        for (std::size_t i = 0; i < blocks.size(); ++i)
            EXPECT_EQ(!blocks[i], i < n) << "block " << i << " after " << n << " dissolved";
    };
    gone(1);
    PoolSystem::PoolBucket* bucket = pool->GetBucket(particleTemplate, false);
    ASSERT_NE(bucket, nullptr);
    ASSERT_EQ(pool->AllocatedCount(), 1);
    SceneObject* particle = bucket->pool[0].sceneObject.Get();
    EXPECT_TRUE(particle->ActiveSelf());
    EXPECT_EQ(particle->GetTransform().Position(), positions[0]);
    ExpectColor(particle, kGreen);
    EXPECT_EQ(particle->GetComponent<DelayedMoveToTransform>()->target.Get(), particleTarget);
    // The upward speed is fixed, but the sideways speed is checked just as a range from -2 to 2.
    const Vec2 kick = particle->GetComponent<Rigidbody2D>()->Velocity();
    EXPECT_FLOAT_EQ(kick.y, 3.0f);
    EXPECT_LE(std::abs(kick.x), 2.0f);

    // Each frame lasts exactly one wait, so it must remove one block, play one sound and take one
    // more particle from the pool; n runs from 2 to 15 in 14 frames.
    for (std::size_t n = 2; n <= blocks.size(); ++n) {
        Frame(0.05f);
        gone(n);
        EXPECT_EQ(Sounds(), Texts{"point"}) << n;
        EXPECT_EQ(pool->AllocatedCount(), static_cast<int>(n));
    }
    // 14 waits of 0.05 s after the first block, and the routine's last wait: 0.75 s in all.
    for (std::size_t i = 0; i < positions.size(); ++i)
        EXPECT_EQ(bucket->pool[i].sceneObject->GetComponent<DelayedMoveToTransform>()->target.Get(),
                  particleTarget);
    // Two more frames go past the routine's last wait and show that nothing further is played or
    // allocated.
    Frame(0.05f);
    Frame(0.05f);
    EXPECT_TRUE(Sounds().empty());
    EXPECT_EQ(pool->AllocatedCount(), 15);
    EXPECT_TRUE(Errors().empty());
    EXPECT_FALSE(Prefs::HasKey("current.points")) << "the game goes on";
}

namespace {

struct LineCase {
    const char* name;
    std::vector<std::string> piece;
    std::vector<Int2> freeCells; // every other cell of rows 0 and 1 is occupied
    Int2 drop;
    int cleared;
    bool onFire;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case name in place of
// the raw bytes of the struct.
void PrintTo(const LineCase& c, std::ostream* os) {
    *os << c.name;
}

// TEST_P needs a class that is both the fixture and the parameter source, so each case gets a
// freshly built puzzle.
class PuzzleLines : public PuzzleTest, public ::testing::WithParamInterface<LineCase> {};

} // namespace

TEST_P(PuzzleLines, TwoOrMoreLinesInOneDropSetTheBoardOnFire) {
    const LineCase& c = GetParam();
    const auto piece = Piece(c.piece, 2);
    const auto single = Piece({"#"}, 1);
    Build({&piece, &single, &single});
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 8; ++x)
            if (std::find(c.freeCells.begin(), c.freeCells.end(), Int2(x, y)) == c.freeCells.end())
                Occupy({{x, y}});
    Frame();
    Sounds();
    DropOn(0, c.drop);
    EXPECT_EQ(Score(), 2 + c.cleared);
    EXPECT_EQ(fireEffect->ActiveSelf(), c.onFire);
    int points = 0;
    // The sounds are read before the frame advances, so the block dissolved in the drop itself is
    // counted. The longest case has 16 blocks and needs 15 more frames, which 20 rounds cover.
    for (int i = 0; i < 20; ++i) {
        for (const auto& s : Sounds())
            points += s == "point" ? 1 : 0;
        Frame(0.05f);
    }
    EXPECT_EQ(points, c.cleared) << "one sound per dissolved block";
}

// In OneRow the flat bar fills (0, 0) and (1, 0), while row 1 keeps two gaps, so 8 blocks clear
// and there is no fire. In TwoRows the upright bar closes the single gap of both rows, which gives
// 16 blocks and fire.
INSTANTIATE_TEST_SUITE_P(
    Drops, PuzzleLines,
    ::testing::Values(LineCase{"OneRow", {"##"}, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}, {0, 0}, 8, false},
                      LineCase{"TwoRows", {"#", "#"}, {{0, 0}, {0, 1}}, {0, 0}, 16, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PuzzleTest, TheLastPieceRefillsTheTrayBeforeTheLinesAreClearedAndTheNewPiecesAreValidatedAfter) {
    const auto column = Piece({"#", "#", "#"}, 3);
    const auto single = Piece({"#"}, 1);
    const auto square = Piece({"###", "###", "###"}, 9);
    Build({&column, &single, &square});
    // With the other two places emptied, the column is the last piece on offer and its drop
    // triggers the refill.
    places[1]->Cleanup();
    places[2]->Cleanup();
    // Scattered free cells: the square fits nowhere until rows 5 to 7 are cleared.
    OccupyAllBut({{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 2}, {7, 0}, {6, 1}, {6, 5}, {6, 6}, {6, 7}});
    Frame();
    Sounds();

    // Rows 5 to 7 lack just column 6, so the column completes all three: 3 points plus 24 blocks.
    // Every column still has a gap in rows 0 to 4, so no column clears with them.
    DropOn(0, {6, 5});
    EXPECT_EQ(Sounds(), (Texts{"pickup", "drop", "new blocks", "point"}))
        << "dealt in the drop, before the first cleared block dissolves";
    for (int i = 0; i < 3; ++i)
        ASSERT_FALSE(places[i]->Empty()) << i;
    EXPECT_EQ(PieceAt(2)->Definition(), &square);
    // Checking the new pieces before the rows were cleared would have left the square disabled, as
    // no 3 x 3 area was free then.
    EXPECT_TRUE(PieceAt(2)->Enabled()) << "validated on the cleared board";
    ExpectPieceAlpha(PieceAt(2), 1.0f);
    EXPECT_EQ(Score(), 3 + 24);
    EXPECT_FALSE(gameoverPanel->ActiveSelf());
}

TEST_F(PuzzleTest, APieceThatFitsNowhereIsDimmedAndRestoredOnceItFitsAgain) {
    const auto single = Piece({"#"}, 1);
    // Three different colour channels, so the alpha checks below also notice a dimming that
    // touches the colour itself.
    const auto square = Piece({"###", "###", "###"}, 9, {{0.2f, 0.4f, 0.6f, 1.0f}});
    const auto column = Piece({"#", "#", "#"}, 3);
    Build({&single, &square, &column});
    // The square fits only in the free 3 x 3 corner; every row and column has a free cell.
    OccupyAllBut({{0, 0},
                  {1, 0},
                  {2, 0},
                  {0, 1},
                  {1, 1},
                  {2, 1},
                  {0, 2},
                  {1, 2},
                  {2, 2},
                  {3, 3},
                  {5, 3},
                  {4, 4},
                  {7, 4},
                  {6, 0},
                  {6, 5},
                  {6, 6},
                  {6, 7}});
    Frame();
    Sounds();

    // The single takes the middle of the free corner. The column still fits there, for example at
    // (0, 0), so the game goes on with the square dimmed.
    DropOn(0, {1, 1}); // completes nothing; the square's only place is gone
    EXPECT_FALSE(PieceAt(1)->Enabled());
    ExpectPieceAlpha(PieceAt(1), 0.5f);
    EXPECT_TRUE(PieceAt(2)->Enabled());
    EXPECT_FALSE(gameoverPanel->ActiveSelf()) << "one offered piece still fits";

    // Place 1 still holds the dimmed square, so the tray is not empty. The square must therefore
    // be enabled again by the check after this drop and not by a new deal.
    DropOn(2, {6, 5}); // completes rows 5 to 7: room for the square again
    EXPECT_TRUE(PieceAt(1)->Enabled());
    ExpectPieceAlpha(PieceAt(1), 1.0f);
    EXPECT_EQ(Sounds(), (Texts{"pickup", "drop", "pickup", "drop", "point"}))
        << "no refill: the square is left";
    EXPECT_EQ(Score(), 1 + 3 + 24);
}

TEST_F(PuzzleTest, WhileAPieceHasOnePlaceThatPlaceIsHintedAndTheCursorNeverHighlighted) {
    const auto bar = Piece({"###"}, 3);
    const auto single = Piece({"#"}, 1);
    Build({&bar, &single, &single});
    // Free: row 0's first three cells and the diagonal; the bar fits only at (0, 0).
    OccupyAllBut({{0, 0}, {1, 0}, {2, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}});
    Frame();
    const Texts hinted{"........", "........", "........", "........",
                       "........", "........", "........", "222....."};

    Press(0);
    EXPECT_EQ(Looks(), hinted) << "painted at pick-up";
    // The positions cover a free cell where the bar does not fit, the hinted place itself, a taken
    // cell and a cell inside the hint. None may change the picture.
    for (Int2 cell : {Int2(5, 5), Int2(0, 0), Int2(3, 4), Int2(1, 0)}) {
        MoveTo(cell);
        EXPECT_EQ(Looks(), hinted) << cell.x << "," << cell.y;
    }
    MoveToWorld(WorldAt(3.0f, 9.0f)); // off the board
    EXPECT_EQ(Looks(), hinted);
    Release();
    EXPECT_EQ(Looks(), Texts(8, "........"));

    // A piece with many places highlights the cursor position, and only where it fits.
    Press(1);
    // The single fits on any of the ten free cells, so the cursor highlight applies. (5, 5) is
    // free and shows up in the third string, and (3, 4) is taken and shows nothing.
    MoveTo({5, 5});
    EXPECT_EQ(Looks(), (Texts{"........", "........", ".....H..", "........", "........", "........",
                              "........", "........"}));
    MoveTo({3, 4});
    EXPECT_EQ(Looks(), Texts(8, "........"));
}

namespace {

struct ReturnCase {
    const char* name;
    int place;            // 0 holds a single block, 1 a 1 x 3 bar
    Vec2 target;          // in board cells
    bool hole = false;    // the board has a hole at (4, 4)
    bool blocked = false; // a block lies at (3, 3)
};
void PrintTo(const ReturnCase& c, std::ostream* os) {
    *os << c.name;
}

class PuzzleReturns : public PuzzleTest, public ::testing::WithParamInterface<ReturnCase> {};

} // namespace

TEST_P(PuzzleReturns, ADropWhereThePieceCannotGoSendsItBackInAQuarterSecond) {
    const ReturnCase& c = GetParam();
    // Changed before Build, so that the board is created with the hole. The map index is x + y *
    // 8, so (4, 4) is entry 36.
    if (c.hole)
        boardDefinition.map[4 + 4 * 8] = 0;
    const auto single = Piece({"#"}, 1);
    const auto bar = Piece({"###"}, 3);
    Build({&single, &bar, &single});
    if (c.blocked)
        Occupy({{3, 3}});
    for (int i = 0; i < 12; ++i)
        Frame(); // the pieces have risen into their places
    Sounds();
    GamePiece* piece = PieceAt(c.place);
    // The resting position is computed from the piece itself, because a single and a bar are
    // centred differently. The return must end exactly there.
    const Vec3 rest = places[static_cast<std::size_t>(c.place)]->CenterGamePiece(*piece);
    ASSERT_EQ(piece->GetTransform().LocalPosition(), rest);

    Press(c.place);
    // World coordinates are used because one of the targets lies above the board.
    MoveToWorld(WorldAt(c.target.x, c.target.y));
    Release();
    EXPECT_EQ(Sounds(), (Texts{"pickup", "release"}));
    EXPECT_EQ(puzzle->Selected(), nullptr);
    EXPECT_EQ(PieceAt(c.place), piece) << "the piece stays on offer";
    EXPECT_EQ(piece->GetTransform().LocalScale(), Vec3(0.5f, 0.5f, 0.0f));
    // The qualifier is required: inside a test, plain MoveTo names the fixture's pointer method,
    // which hides the component type.
    ASSERT_NE(piece->GetSceneObject()->GetComponent<Tolvane::MoveTo>(), nullptr);
    // Four frames make 0.2 s, short of the quarter second. The fifth reaches 0.25 s, where the
    // piece must be at rest and the sliding component removed.
    for (int i = 0; i < 4; ++i)
        Frame(0.05f);
    EXPECT_NE(piece->GetTransform().LocalPosition(), rest) << "still sliding after 0.2 s";
    Frame(0.05f);
    EXPECT_EQ(piece->GetTransform().LocalPosition(), rest);
    EXPECT_EQ(piece->GetSceneObject()->GetComponent<Tolvane::MoveTo>(), nullptr);
    EXPECT_EQ(Score(), 0);
    int occupied = 0;
    // The null test comes first so that entries without a slot are passed over. A count of 0, or 1
    // with the prepared block, proves that the failed drop left nothing on the board.
    for (const auto& slot : board->Slots())
        occupied += slot && !slot->free ? 1 : 0;
    EXPECT_EQ(occupied, c.blocked ? 1 : 0);
}

// The bar at column 6 would need columns 6, 7 and 8, so it fails although its first cell is free.
// The other cases fail on the one cell under a single block.
INSTANTIATE_TEST_SUITE_P(Drops, PuzzleReturns,
                         ::testing::Values(ReturnCase{"OffTheBoard", 0, {3.0f, 9.0f}},
                                           ReturnCase{"OverAHole", 0, {4.0f, 4.0f}, true},
                                           ReturnCase{"OntoABlock", 0, {3.0f, 3.0f}, false, true},
                                           ReturnCase{"PastTheRightEdge", 1, {6.0f, 0.0f}}),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {

struct EndCase {
    const char* name;
    bool lastPieceFits;
    bool over;
};
void PrintTo(const EndCase& c, std::ostream* os) {
    *os << c.name;
}

class PuzzleEnd : public PuzzleTest, public ::testing::WithParamInterface<EndCase> {};

} // namespace

// Free cells on the diagonal: the drop on (3, 3) clears row 3 and column 3, after which no 3 x 3
// square fits anywhere.
TEST_P(PuzzleEnd, TheGameEndsOnlyWhenNoOfferedPieceFitsAfterTheDrop) {
    const EndCase& c = GetParam();
    const auto single = Piece({"#"}, 1);
    const auto square = Piece({"###", "###", "###"}, 9);
    // The third piece decides the outcome: a single still fits on the cleared board, while a
    // second square fits nowhere and ends the game.
    Build({&single, &square, c.lastPieceFits ? &single : &square});
    OccupyAllBut({{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}});
    Frame();
    Sounds();

    DropOn(0, {3, 3});
    EXPECT_EQ(Score(), 1 + 15);
    // One condition serves both outcomes: the tray is empty after the end, so PieceAt(1) is null,
    // and otherwise the square is there but disabled.
    EXPECT_FALSE(PieceAt(1) && PieceAt(1)->Enabled());
    EXPECT_EQ(gameoverPanel->ActiveSelf(), c.over);
    EXPECT_EQ(otherPanel->ActiveSelf(), !c.over) << "the panel is opened alone";
    EXPECT_EQ(pointsWidget->ActiveSelf(), c.over);
    if (c.over) {
        // The default of -1 keeps a key that was never written apart from a stored score.
        EXPECT_EQ(Prefs::GetInt("current.points", -1), 1 + 15)
            << "the last drop's base points + cleared blocks";
        for (int i = 0; i < 3; ++i)
            EXPECT_TRUE(places[i]->Empty()) << "the tray is cleared";
    } else {
        EXPECT_FALSE(Prefs::HasKey("current.points"));
        EXPECT_FALSE(places[1]->Empty());
        EXPECT_FALSE(places[2]->Empty());
    }
    EXPECT_EQ(Sounds(), (Texts{"pickup", "drop", "point"}));
    for (int i = 0; i < 20; ++i)
        Frame(0.05f);
    // Of the 15 cleared blocks one dissolved in the drop and its sound was already read, so 14
    // remain. The end of the game must not stop that routine.
    EXPECT_EQ(Sounds().size(), 14u) << "the cleared lines still dissolve";
}

INSTANTIATE_TEST_SUITE_P(Drops, PuzzleEnd,
                         ::testing::Values(EndCase{"NoPieceFits", false, true},
                                           EndCase{"OnePieceStillFits", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PuzzleTest, EachEnableStartsANewGameAndEachDisableTakesTheTrayAway) {
    const auto single = Piece({"#"}, 1);
    Build({&single, &single, &single});
    Frame();
    DropOn(0, {0, 0});
    DropOn(1, {6, 3});
    ASSERT_EQ(Score(), 2);
    std::vector<Handle<SceneObject>> old{board->GetSlot(0, 0)->Block(), board->GetSlot(6, 3)->Block()};

    puzzle->SetEnabled(false);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(places[i]->Empty()) << i;
    // Listener counts cannot be negative, so a sum of zero proves that the disabled puzzle has
    // left all three mouse events.
    EXPECT_EQ(mouse->mouseUpEvent.ListenerCount() + mouse->mouseDownEvent.ListenerCount() +
                  mouse->mouseMoveEvent.ListenerCount(),
              0u);
    EXPECT_EQ(Score(), 2) << "a disable keeps the score";
    Frame();
    Sounds();

    Texts announced;
    // Registered after the disable, so that it records the restart alone; the score must be
    // announced once.
    stats->playerStatsUpdateEvent.AddListener([&](const std::string& k) { announced.push_back(k); });
    puzzle->SetEnabled(true);
    EXPECT_EQ(Score(), 0);
    EXPECT_EQ(announced, Texts{"score"});
    EXPECT_EQ(Sounds(), Texts{"point"}) << "once for all the old blocks";
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(places[i]->Empty()) << "a fresh tray, place " << i;
    for (const auto& slot : board->Slots())
        EXPECT_TRUE(slot->free && !slot->Highlight());
    // The old blocks outlive the restart as falling bodies: their slots are free at once, while
    // the objects fly up, drop and fade out.
    for (const auto& block : old) {
        ASSERT_TRUE(block);
        const auto* body = block->GetComponent<Rigidbody2D>();
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->BodyType(), RigidbodyType2D::Dynamic);
        EXPECT_FLOAT_EQ(body->Velocity().y, 3.0f);
        EXPECT_FLOAT_EQ(block->GetComponent<FadeOutDestructor>()->duration, 2.0f);
        EXPECT_EQ(block->GetComponent<SpriteRenderer>()->SortingOrder(), 3);
    }
    const float startY = old[0]->GetTransform().Position().y;
    // 39 frames make 1.95 s, just under the fade time of 2 s. The two frames further down pass the
    // limit, the second leaving room for rounding.
    for (int i = 0; i < 39; ++i)
        Frame(0.05f);
    ASSERT_TRUE(old[0]) << "fading for 2 s";
    EXPECT_LT(old[0]->GetTransform().Position().y, startY) << "thrown up, then fallen";
    Frame(0.05f);
    Frame(0.05f);
    EXPECT_FALSE(old[0]);
    EXPECT_FALSE(old[1]);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(PuzzleTest, DisablingAfterThePointerServiceIsGoneStillCleansUpTheTray) {
    const auto single = Piece({"#"}, 1);
    Build({&single, &single, &single});
    Frame();
    // With the mouse gone there is nothing left to unsubscribe from, and that must not keep the
    // disable from emptying the places.
    rt.Destroy(mouse);
    puzzle->SetEnabled(false);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(places[i]->Empty()) << i;
}

TEST_F(PuzzleTest, AClearedBlockThatIsAlreadyGoneIsReportedTwiceAndNotScored) {
    const auto single = Piece({"#"}, 1);
    Build({&single, &single, &single});
    for (int x = 1; x < 8; ++x)
        Occupy({{x, 0}});
    // Destroying the object does not inform the slot, so the row still counts as full once (0, 0)
    // is filled. That leaves 7 real blocks among 8 cells, hence 1 + 7 points.
    rt.Destroy(board->GetSlot(4, 0)->Block()); // the cell still reads as taken
    Frame();
    Sounds();

    DropOn(0, {0, 0});
    EXPECT_EQ(Score(), 1 + 7);
    EXPECT_EQ(Errors(), Texts{"BLOCK IS NULL!"}) << "the scoring pass";
    // What is left after the two sounds of the drop is the point for block 0. The next four frames
    // bring blocks 1, 2, 3 and 5, since the missing block costs no wait, so the count is 5.
    int points = static_cast<int>(Sounds().size()) - 2; // pickup, drop
    for (int i = 0; i < 4; ++i) {
        Frame(0.05f);
        points += static_cast<int>(Sounds().size());
    }
    EXPECT_EQ(Errors(), (Texts{"BLOCK IS NULL!", "BLOCK IS NULL!"})) << "and the dissolve, which skips it";
    EXPECT_EQ(points, 5) << "blocks 0 to 3, then 5 at once after the missing 4";
    // Blocks 6 and 7 follow in the first two frames, and the remaining frames show that the count
    // stays at 7.
    for (int i = 0; i < 5; ++i) {
        Frame(0.05f);
        points += static_cast<int>(Sounds().size());
    }
    EXPECT_EQ(points, 7);
}

// A timed game's clock runs out while a piece is being dragged: the game ends there, the dragged
// piece goes with the tray, the last drop's points are what it scored, and a second call (or the
// finger coming up) changes nothing.
TEST_F(PuzzleTest, TimeUpMidDragEndsTheGameOnceWithTheLastDropsPoints) {
    const auto bar = Piece({"##"}, 2, {kGreen});
    const auto single = Piece({"#"}, 1);
    Build({&bar, &single, &single});
    Frame();
    // Scores the one point that the end of the game must store later; the bar being dragged then
    // adds nothing.
    DropOn(1, {0, 0});
    EXPECT_FALSE(puzzle->Ended());
    Sounds();

    Press(0);
    MoveTo({3, 4});
    ASSERT_EQ(puzzle->Selected(), PieceAt(0));
    ASSERT_EQ(Looks()[3], "...HH...");
    puzzle->TimeUp();
    EXPECT_TRUE(puzzle->Ended());
    EXPECT_TRUE(gameoverPanel->ActiveSelf());
    EXPECT_EQ(puzzle->Selected(), nullptr);
    EXPECT_EQ(Looks(), Texts(8, "........")) << "no highlight is left behind";
    EXPECT_EQ(Prefs::GetInt("current.points", -1), 1);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(places[i]->Empty());

    // The pointer comes up after the end, when no piece is selected, so neither a drop nor a
    // return may follow. The list read below therefore holds just the pick-up.
    Release();
    puzzle->TimeUp();
    EXPECT_EQ(Score(), 1) << "nothing was dropped after the end";
    EXPECT_EQ(Prefs::GetInt("current.points", -1), 1);
    EXPECT_EQ(Sounds(), Texts{"pickup"});
}
