/*
 * Drives the board through its own calls and checks what can be read back: the slots it makes, who
 * owns a block, which cell lies under the pointer and how cells are painted. Each fixture test
 * keeps a definition in a local variable and hands it to GenerateBoard. The board stores a pointer
 * to that definition, so the local has to live as long as the board is in use. Tests that point at
 * cells pass true as the second argument, which fits the camera and places the board before world
 * points are turned into pointer positions.
 */
#include "tests/blockpuzzle/BoardFixture.h"

#include "engine/core/Layers.h"
#include "engine/core/Log.h"

using namespace Engine;
using TestSupport::BoardTest;
using TestSupport::Definition;
using TestSupport::FullDefinition;
using Tolvane::GameBoard;
using Tolvane::GameBoardSlot;

namespace {

// 3 x 2, row 0 first: 1,1,1 / 0,2,1 -> five cells, (0, 1) is a hole.
Tolvane::GameBoardDefinition ThreeByTwo() {
    // Cell (x, y) is entry y * 3 + x, so the 0 at index 3 is (0, 1) and the 2 at index 4 is (1,
    // 1), which counts as a cell like any 1.
    return Definition(3, 2, {1, 1, 1, 0, 2, 1});
}

TEST(GameBoardDefinition, CountsCellsAndRejectsOutOfBoardPositions) {
    const auto d = ThreeByTwo();
    EXPECT_EQ(d.CountBlocks(), 5);
    EXPECT_TRUE(d.HasBlock(Int2(1, 1)));
    EXPECT_FALSE(d.HasBlock(Int2(0, 1)));
    // One step past each of the four edges. Without a range check (0, 2) would read index 6 of a
    // six-entry map and (0, -1) would read index -3.
    for (Int2 outside : {Int2(3, 0), Int2(0, -1), Int2(-1, 0), Int2(0, 2)})
        EXPECT_FALSE(d.HasBlock(outside)) << outside.x << "," << outside.y;
}

TEST_F(BoardTest, GenerationMakesOneNamedTaggedSlotPerCellAndAnnouncesIt) {
    std::vector<GameBoard*> announced;
    board->gameBoardGenerated.AddListener([&](GameBoard* b) {
        // Announced after the new slots exist.
        EXPECT_EQ(b->Slots().size(), 6u);
        announced.push_back(b);
    });
    const auto d = ThreeByTwo();
    board->GenerateBoard(d, false);

    // Comparing with a one-element list checks both that the event fired exactly once and that it
    // carried this board.
    EXPECT_EQ(announced, std::vector<GameBoard*>{board});
    EXPECT_EQ(board->Width(), 3);
    EXPECT_EQ(board->Height(), 2);
    EXPECT_EQ(board->gameBoardDefinition, &d);
    // Slots() covers the whole rectangle, 3 * 2 = 6 entries. The hole keeps an empty handle at
    // index 1 * 3 + 0 = 3, so later cells stay at their row-major index.
    ASSERT_EQ(board->Slots().size(), 6u);
    EXPECT_FALSE(board->Slots()[3]) << "cell (0, 1) is a hole";
    int slots = 0;
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            GameBoardSlot* slot = board->GetSlot(x, y);
            if (!slot)
                continue;
            ++slots;
            SceneObject* obj = slot->GetSceneObject();
            EXPECT_EQ(obj->Name(), GameBoard::SlotName(x, y));
            EXPECT_TRUE(obj->CompareTag("board"));
            EXPECT_EQ(obj->Layer(), LayerMask::NameToLayer("board"));
            EXPECT_EQ(obj->GetTransform().Parent(), &board->GetTransform());
            // One local unit per cell, measured from the board, so moving the board's transform
            // carries the slots along and cell numbers stay unaffected.
            EXPECT_EQ(obj->GetTransform().LocalPosition(), Vec3(x, y, 0));
            EXPECT_EQ(slot->position, Int2(x, y));
            EXPECT_TRUE(slot->free);
            EXPECT_EQ(slot->GetStateName(), "normal");
        }
    EXPECT_EQ(slots, 5);
    EXPECT_EQ(board->GetSlot(1, 1)->GetSceneObject()->Name(), "b1x1");
}

TEST_F(BoardTest, SlotNamesUsePlainDecimals) {
    const auto d = FullDefinition(11, 3);
    board->GenerateBoard(d, false);
    EXPECT_EQ(board->GetSlot(10, 2)->GetSceneObject()->Name(), "b10x2");
}

TEST_F(BoardTest, RegenerationReplacesTheBoardAndDestroysHeldBlocks) {
    const auto first = FullDefinition(2, 2);
    board->GenerateBoard(first, false);
    // Handles turn false once their object is destroyed, so they can be tested after the second
    // GenerateBoard, where a raw pointer would dangle.
    Handle<SceneObject> oldSlot = board->GetSlot(1, 1)->GetSceneObject();
    Handle<SceneObject> block = rt.CreateObject("block");
    board->GetSlot(1, 1)->SetBlock(block.Get());
    EXPECT_FALSE(board->IsSlotFree(1, 1));

    const auto second = ThreeByTwo();
    board->GenerateBoard(second, false);
    EXPECT_FALSE(oldSlot) << "the first board's slots are destroyed";
    EXPECT_FALSE(block) << "a block held by the first board is destroyed";
    rt.Step(0.02f);
    // Five slots belong to the second board; the four of the first would raise the count to nine
    // if they were still in the scene.
    EXPECT_EQ(rt.FindObjectsOfType<GameBoardSlot>().size(), 5u);

    board->Cleanup();
    EXPECT_EQ(board->Width(), 0);
    EXPECT_EQ(board->gameBoardDefinition, nullptr);
    EXPECT_TRUE(board->Slots().empty());
}

TEST_F(BoardTest, FreeHandsTheBlockOverWithoutDestroyingIt) {
    const auto d = FullDefinition(1, 1);
    board->GenerateBoard(d, false);
    GameBoardSlot* slot = board->GetSlot(0, 0);
    Handle<SceneObject> block = rt.CreateObject("block");
    slot->SetBlock(block.Get());
    EXPECT_EQ(slot->Block(), block.Get());
    EXPECT_EQ(block->GetTransform().Parent(), &slot->GetTransform());
    // Free() empties the slot without destroying the block. The block is then unparented so that
    // it no longer hangs on the slot object, which the next GenerateBoard destroys.
    slot->Free();
    block->GetTransform().SetParent(nullptr, true); // the taker moves it off the slot
    EXPECT_TRUE(slot->free);
    EXPECT_EQ(slot->Block(), nullptr);
    board->GenerateBoard(d, false);
    EXPECT_TRUE(block) << "a freed block belongs to whoever took it";
}

TEST_F(BoardTest, CentringFitsThePortraitCameraAndCentresTheBoard) {
    board->margin = {1, 1};
    const auto d = FullDefinition(8, 8);
    board->GenerateBoard(d, true);
    // 9 x 9 on 9:16: the width decides, half-height 8, a 9 x 16 view.
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 8.0f);
    EXPECT_FLOAT_EQ(cameraController->ScreenWidthInWorldUnits(), 9.0f);
    // The board's origin is the centre of cell (0, 0), not its corner, hence the extra half cell:
    // x = 0.5 + 0.5 = 1 and y = 4 + 0.5 = 4.5.
    const Vec3 p = board->GetTransform().LocalPosition();
    EXPECT_FLOAT_EQ(p.x, (9.0f - 8.0f) * 0.5f + 0.5f);
    EXPECT_FLOAT_EQ(p.y, (16.0f - 8.0f) * 0.5f + 0.5f);
}

TEST_F(BoardTest, PointerFindsTheCellUnderItAndHolesGiveNoCell) {
    board->margin = {1, 1};
    const auto d = ThreeByTwo();
    board->GenerateBoard(d, true);

    // The offset of 0.3 stays inside the half cell around the centre, so an off-centre point must
    // still give (2, 1).
    PointAtWorld(CellCentre(2, 1) + Vec2(0.3f, -0.3f));
    EXPECT_EQ(board->GetBoardPosition(), Int2(2, 1));

    struct Case {
        const char* what;
        Vec2 world;
    };
    for (const Case& c : {Case{"hole", CellCentre(0, 1)}, Case{"left of the board", CellCentre(-1, 0)},
                          Case{"above the board", CellCentre(1, 3)}}) {
        PointAtWorld(c.world);
        // Starts at a value no lookup here gives, which shows that a failed lookup overwrites the
        // output with (-1, -1) instead of leaving it alone.
        Int2 pos(7, 7);
        EXPECT_FALSE(board->GetBoardPosition(pos)) << c.what;
        EXPECT_EQ(pos, Int2(-1, -1)) << c.what;
        EXPECT_EQ(board->GetBoardPosition(), Int2(-1, -1)) << c.what;
    }
}

TEST_F(BoardTest, PointerIgnoresCollidersOutsideTheBoardLayer) {
    const auto d = FullDefinition(1, 1);
    board->GenerateBoard(d, true);
    {
        Runtime::BuildScope scope(rt);
        // Centred on the only slot and larger than it, but never given the "board" layer, so the
        // pointer hits both colliders and the lookup has to pick the slot by layer.
        auto* other = rt.CreateObject("decoration");
        other->GetTransform().SetPosition({CellCentre(0, 0).x, CellCentre(0, 0).y, 0.0f});
        other->AddComponent<BoxCollider2D>()->SetSize({5.0f, 5.0f});
    }
    PointAtWorld(CellCentre(0, 0));
    EXPECT_EQ(board->GetBoardPosition(), Int2(0, 0));
}

TEST_F(BoardTest, PaintingByNameAndHighlightsReturnToNormalOnClear) {
    const auto d = FullDefinition(3, 1);
    board->GenerateBoard(d, false);
    board->HighlightSlot(0, 0, true);
    board->SetSlotSpriteState(Int2(1, 0), "up-right", Rgba(1, 0, 0, 1));
    // A state can be given by index as well as by name; index 2 reads back as "hint".
    board->SetSlotSpriteState(Int2(2, 0), 2);
    EXPECT_EQ(board->GetSlotSpriteStateName(Int2(0, 0)), "highlight");
    EXPECT_EQ(board->GetSlotSpriteStateName(Int2(1, 0)), "up-right");
    EXPECT_EQ(board->GetSlotSpriteStateName(Int2(2, 0)), "hint");
    EXPECT_TRUE(board->GetSlot(0, 0)->Highlight());

    // One call has to undo all three kinds of painting above: the highlight, the named state with
    // a colour and the state set by index.
    board->ClearHighlights();
    for (int x = 0; x < 3; ++x) {
        EXPECT_EQ(board->GetSlotSpriteStateName(Int2(x, 0)), "normal") << x;
        EXPECT_FALSE(board->GetSlot(x, 0)->Highlight());
    }
}

} // namespace

namespace {

TEST_F(BoardTest, HolesAndCellsOutsideTheBoardAreAnsweredSafely) {
    const auto d = ThreeByTwo();
    board->GenerateBoard(d, false);
    struct Case {
        Int2 cell;
        bool outside;
    };
    // (3, 0) would wrap onto (0, 1) in a row-major array; (0, 1) is the hole.
    for (const Case& c : {Case{{0, 1}, false}, Case{{3, 0}, true}, Case{{-1, 0}, true}, Case{{0, 2}, true},
                          Case{{1000000, 1000000}, true}}) {
        // Made anew for each cell, so the warning count below belongs to that cell alone.
        LogCapture capture(true);
        EXPECT_EQ(board->GetSlot(c.cell.x, c.cell.y), nullptr);
        EXPECT_FALSE(board->IsSlotFree(c.cell.x, c.cell.y));
        board->HighlightSlot(c.cell, true);
        board->SetSlotSpriteState(c.cell, 1);
        board->SetSlotSpriteState(c.cell, std::string("path"));
        board->SetSlotSpriteState(c.cell, std::string("path"), Rgba(1, 0, 0, 1));
        EXPECT_EQ(board->GetSlotSpriteStateName(c.cell), "");
        const std::string where = "cell (" + std::to_string(c.cell.x) + ", " + std::to_string(c.cell.y) +
                                  ") is outside the 3 x 2 board";
        // An outside cell must log six warnings over the calls above. The hole lies inside the
        // board, so it gets the same empty answers without any warning.
        EXPECT_EQ(capture.Texts(LogLevel::Warning).size(), c.outside ? 6u : 0u) << where;
        if (c.outside) {
            EXPECT_TRUE(capture.Contains(LogLevel::Warning, "IsSlotFree: " + where));
        }
    }
    // No other slot changed.
    for (const auto& h : board->Slots()) {
        // The hole's empty handle gives null and is skipped; the five real slots must have kept
        // their state through all the paint calls.
        if (GameBoardSlot* slot = h.Get()) {
            EXPECT_EQ(slot->GetStateName(), "normal");
        }
    }
}

} // namespace
