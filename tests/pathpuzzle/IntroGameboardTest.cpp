// The intro board: its line crawls one cell per tenth of a second, at most four cells long, painted
// with the path tiles from faint tail to strong head, and starts again when it is stuck.

#include "tests/blockpuzzle/BoardFixture.h"

#include "engine/core/Random.h"
#include "pathpuzzle/IntroGameboard.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace Tolvane;

namespace {

// State names the board gives to painted cells. The slot template registers each of them, so a
// test can read back which tile a cell shows.
const char* const kTiles[] = {"circle",      "up-right",    "up-left",      "down-right",
                              "down-left",   "circle-left", "circle-right", "circle-up",
                              "circle-down", "horizontal",  "vertical"};

// Adds the intro component to the board fixture, with a slot template that has a state for every
// path tile and a palette of two colours.
struct IntroTest : TestSupport::BoardTest {
    GameBoardDefinition definition;
    IntroGameboard* intro = nullptr;
    const std::vector<Rgba> colors = {{0.2f, 0.4f, 0.9f, 1.0f}, {0.9f, 0.3f, 0.1f, 1.0f}};

    IntroTest() {
        board->boardTemplate = MakeTemplate("IntroSlot", [](SceneObject& o) {
            auto* bg = o.AddComponent<SpriteRenderer>();
            auto* states = o.AddComponent<SpriteStateMachine>();
            states->background = bg;
            states->states.push_back({"normal", nullptr, Colors::White, nullptr, Colors::White});
            for (const char* tile : kTiles)
                states->states.push_back({tile, nullptr, Colors::White, nullptr, Colors::White});
            o.AddComponent<GameBoardSlot>()->background = bg;
            o.AddComponent<BoxCollider2D>();
        });
    }
    // Creates the intro on the shared board and starts it. The seed fixes the random choices, so a
    // run can be repeated.
    void Enable(GameBoardDefinition def, std::uint32_t seed = 7) {
        Random::InitState(seed);
        // Kept in the fixture because the component is given a pointer to it and goes on using it
        // after this call.
        definition = std::move(def);
        Runtime::BuildScope scope(rt);
        SceneObject* obj = rt.CreateObject("Intro");
        // Inactive until the board, definition and colours are assigned, since activation is what
        // starts the line.
        obj->SetActive(false);
        intro = obj->AddComponent<IntroGameboard>();
        intro->gameBoard = board;
        intro->introGameBoard = &definition;
        intro->colors = colors;
        obj->SetActive(true);
    }
    std::string Tile(Int2 p) const { return board->GetSlotSpriteStateName(p); }
    Rgba CellColor(Int2 p) const { return board->GetSlot(p.x, p.y)->background->Color(); }
    // Compares red, green and blue only, because alpha varies along the line.
    bool IsPaletteColor(const Rgba& c) const {
        for (const Rgba& p : colors)
            if (std::abs(p.r - c.r) < 1e-5f && std::abs(p.g - c.g) < 1e-5f && std::abs(p.b - c.b) < 1e-5f)
                return true;
        return false;
    }
    // Counts cells that show a path tile. Missing slots, the normal look and an empty state name
    // do not count, so leftovers of an old line would show up here.
    int PaintedCells() const {
        int n = 0;
        for (const auto& slot : board->Slots())
            if (slot && slot->GetStateName() != "normal" && !slot->GetStateName().empty())
                ++n;
        return n;
    }
};

} // namespace

TEST_F(IntroTest, TheLineStartsAsOneCircleAndGrowsToFourCellsThenCrawls) {
    Enable(TestSupport::FullDefinition(8, 8));
    ASSERT_EQ(intro->Line().size(), 1u);
    const Int2 start = intro->Line()[0];
    EXPECT_EQ(Tile(start), "circle");
    EXPECT_TRUE(IsPaletteColor(CellColor(start)));
    EXPECT_FLOAT_EQ(CellColor(start).a, 0.15f) << "a one-cell line is all tail";

    // Each frame is just over a tenth of a second and so makes one step, growing the line from one
    // cell to four.
    for (int step = 1; step <= 3; ++step)
        rt.Step(0.11f);
    ASSERT_EQ(intro->Line().size(), 4u);
    EXPECT_EQ(PaintedCells(), 4);
    const Int2 tail = intro->Line()[0];
    const Int2 head = intro->Line()[3];
    // A search limited to position 0 tests for a prefix. The direction after it depends on the
    // random path, so only the kind of end tile is checked.
    EXPECT_EQ(Tile(tail).rfind("circle-", 0), 0u) << Tile(tail);
    EXPECT_EQ(Tile(head).rfind("circle-", 0), 0u) << Tile(head);
    // Alpha rises from 0.15 by index over length: the head is index 3 of 4, giving 0.15 + 0.85 x
    // 0.75 = 0.7875. A single cell is index 0 and stays at 0.15.
    EXPECT_NEAR(CellColor(head).a, 0.15f + (1.0f - 0.15f) * 0.75f, 1e-5f) << "the head is three quarters";

    rt.Step(0.11f);
    ASSERT_EQ(intro->Line().size(), 4u);
    EXPECT_EQ(Tile(tail), "normal") << "the oldest cell has returned to its normal look";
    EXPECT_EQ(PaintedCells(), 4);
}

TEST_F(IntroTest, ALongFrameStepsOneCellAndShortFramesAddUpPastATenth) {
    Enable(TestSupport::FullDefinition(8, 8));
    // A frame of 0.25 s moves one cell, not two, and the surplus is dropped. If it were carried
    // over, the two short frames below would already cause a step.
    rt.Step(0.25f);
    EXPECT_EQ(intro->Line().size(), 2u);
    rt.Step(0.25f);
    EXPECT_EQ(intro->Line().size(), 3u);
    rt.Step(0.05f);
    rt.Step(0.05f);
    EXPECT_EQ(intro->Line().size(), 3u) << "exactly 0.1 s is not yet past a tenth";
    rt.Step(0.05f);
    EXPECT_EQ(intro->Line().size(), 4u);
}

TEST_F(IntroTest, AStuckLineStartsAgainOnACellInAColourOfThePalette) {
    // On a 2 x 2 board three steps fill it; the head then has no free neighbour.
    Enable(TestSupport::FullDefinition(2, 2));
    for (int step = 1; step <= 3; ++step)
        rt.Step(0.11f);
    ASSERT_EQ(intro->Line().size(), 4u);
    // The tail still counts as occupied when the head looks for its next cell, so on the full
    // board this step restarts the line instead of moving it.
    rt.Step(0.11f);
    ASSERT_EQ(intro->Line().size(), 1u);
    // The restart must also return the old cells to their normal look.
    EXPECT_EQ(PaintedCells(), 1);
    EXPECT_TRUE(IsPaletteColor(intro->HeadColor()));
}

TEST_F(IntroTest, ARestartNeverLandsOnAHole) {
    // One cell in the middle of holes: every step is stuck, and every restart must find that cell.
    std::vector<std::uint8_t> map(25, 0);
    // The map is stored row by row, so this is index 12, the cell (2, 2).
    map[2 + 2 * 5] = 1;
    // Several seeds keep the result from hanging on one lucky run of random numbers.
    for (std::uint32_t seed : {1u, 2u, 3u}) {
        Enable(TestSupport::Definition(5, 5, map), seed);
        for (int step = 0; step < 20; ++step) {
            rt.Step(0.11f);
            ASSERT_EQ(intro->Line(), (std::vector<Int2>{{2, 2}})) << "seed " << seed << ", step " << step;
        }
        EXPECT_EQ(Tile({2, 2}), "circle");
        // The next round puts a new intro on the same board; the old one would otherwise go on
        // stepping beside it.
        rt.Destroy(intro->GetSceneObject());
    }
}

TEST_F(IntroTest, AsDecorationTheLineRestsWithoutInputAndCrawlsOnAtTheNext) {
    // Rest begins after 0.3 s without input, so the first two steps, at 0.11 and 0.22 s, still
    // move the line.
    rt.SetDecorationRestAfter(0.3);
    Enable(TestSupport::FullDefinition(8, 8));
    intro->decorative = true;
    rt.Step(0.11f);
    rt.Step(0.11f);
    ASSERT_EQ(intro->Line().size(), 3u) << "moves while there was input lately";
    rt.Step(0.11f); // 0.33 s without input: resting from the next frame
    // Taken after the third step, which still runs. The five frames that follow would move the
    // line five cells if it were awake.
    const std::vector<Int2> held = intro->Line();
    for (int i = 0; i < 5; ++i)
        rt.Step(0.11f);
    EXPECT_EQ(intro->Line(), held) << "holds still while resting";
    // One frame after the input is enough to tell, since each step changes the list of cells.
    rt.NoteInput();
    rt.Step(0.11f);
    EXPECT_NE(intro->Line(), held) << "input wakes it";
}
