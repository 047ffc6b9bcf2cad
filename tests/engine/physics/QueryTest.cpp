/*
 * Checks which collider a point query returns, using a board of box cells built afresh for each
 * test. The tests change layers, enabled state, activity, transforms or sibling order, then query
 * again through NameAt. No test here steps the runtime, so every expected result depends on
 * queries seeing those changes at once.
 */
#include "PhysicsFixture.h"

#include "engine/core/Layers.h"
#include "engine/physics/Physics2D.h"

#include <string>

using namespace Engine;
using TestSupport::PhysicsTest;

namespace {

// A 3 x 3 board of one-unit cells on the "board" layer with a hole at (1, 1), named "bXxY" and
// centred on whole coordinates.
class QueryTest : public PhysicsTest {
protected:
    void SetUp() override {
        // The layer needs its name before the loop looks it up with NameToLayer and before the
        // tests build masks from it.
        LayerMask::Define(8, "board"); // a game-defined layer
        Runtime::BuildScope scope(rt);
        board = rt.CreateObject("board");
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 3; ++x) {
                if (x == 1 && y == 1)
                    continue;
                auto* slot = rt.CreateObject("b" + std::to_string(x) + "x" + std::to_string(y), board);
                slot->SetLayer(LayerMask::NameToLayer("board"));
                // The board is still at the origin here, so local and world positions agree; tests
                // that later move or scale the board carry the cells along.
                slot->GetTransform().SetLocalPosition({static_cast<float>(x), static_cast<float>(y), 0.0f});
                slot->AddComponent<BoxCollider2D>();
            }
    }
    // An empty string stands for no hit, so a miss can be compared like a name. The default mask
    // accepts every layer.
    static std::string NameAt(Vec2 p, int mask = LayerMask::Everything) {
        Collider2D* c = Physics2D::OverlapPoint(p, mask);
        return c ? c->GetSceneObject()->Name() : "";
    }
    SceneObject* board = nullptr;
};

} // namespace

TEST_F(QueryTest, CellsAreFoundAndTheHoleFindsNothingBeforeAnyStep) {
    const int boardMask = LayerMask::GetMask({"board"});
    EXPECT_EQ(NameAt({0.0f, 0.0f}, boardMask), "b0x0");
    // Cell (2, 1) spans 1.5 to 2.5 in x and 0.5 to 1.5 in y, so this off-centre point is inside
    // it.
    EXPECT_EQ(NameAt({2.3f, 1.2f}, boardMask), "b2x1");
    EXPECT_EQ(NameAt({0.9f, 2.0f}, boardMask), "b1x2");
    EXPECT_EQ(NameAt({1.0f, 1.0f}, boardMask), "");  // the hole
    EXPECT_EQ(NameAt({1.2f, 0.8f}, boardMask), "");  // inside the hole, off its centre
    EXPECT_EQ(NameAt({3.6f, 0.0f}, boardMask), "");  // beyond the board
    EXPECT_EQ(NameAt({-0.6f, 0.0f}, boardMask), ""); // before the board
}

TEST_F(QueryTest, LayerMaskSelects) {
    struct Case {
        int mask;
        std::string found;
    };
    const int boardMask = LayerMask::GetMask({"board"});
    // The same point is queried with each mask, so the mask alone decides the result. Zero selects
    // no layer, and ~boardMask selects every layer except the cell's own.
    const Case cases[] = {
        {LayerMask::Everything, "b0x0"},
        {boardMask, "b0x0"},
        {LayerMask::GetMask({"Default"}), ""},
        {LayerMask::GetMask({"Default", "board"}), "b0x0"},
        {0, ""},
        {~boardMask, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NameAt({0.0f, 0.0f}, c.mask), c.found) << "mask " << c.mask;
}

TEST_F(QueryTest, LayerIsReadAtQueryTime) {
    // The cell moves to the Default layer after its collider was made, and both masks must reflect
    // that without a step.
    rt.Find("b0x0")->SetLayer(0);
    EXPECT_EQ(NameAt({0.0f, 0.0f}, LayerMask::GetMask({"board"})), "");
    EXPECT_EQ(NameAt({0.0f, 0.0f}, LayerMask::GetMask({"Default"})), "b0x0");
}

TEST_F(QueryTest, DisabledCollidersAndInactiveObjectsAreNotFound) {
    auto* cell = rt.Find("b0x0");
    cell->GetComponent<BoxCollider2D>()->SetEnabled(false);
    EXPECT_EQ(NameAt({0.0f, 0.0f}), "");
    cell->GetComponent<BoxCollider2D>()->SetEnabled(true);
    EXPECT_EQ(NameAt({0.0f, 0.0f}), "b0x0");
    // Deactivating the parent hides the cells below it, though their own colliders stay enabled;
    // reactivating it brings them back.
    board->SetActive(false);
    EXPECT_EQ(NameAt({0.0f, 0.0f}), "");
    EXPECT_EQ(NameAt({2.0f, 2.0f}), "");
    board->SetActive(true);
    EXPECT_EQ(NameAt({2.0f, 2.0f}), "b2x2");
    // The destroyed cell must be gone for the very next query, with no step in between.
    rt.Destroy(rt.Find("b2x2"));
    EXPECT_EQ(NameAt({2.0f, 2.0f}), "");
}

TEST_F(QueryTest, MovingTheBoardMovesItsCellsForQueries) {
    board->GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
    EXPECT_EQ(NameAt({0.0f, 0.0f}), "");
    EXPECT_EQ(NameAt({10.0f, 0.0f}), "b0x0");
    board->GetTransform().SetLocalScale({2.0f, 2.0f, 1.0f}); // cells now 2 units wide, 2 apart
    EXPECT_EQ(NameAt({10.9f, 0.9f}), "b0x0");
    // Cell (2, 1) is now at x = 10 + 2 * 2 = 14 and y = 1 * 2 = 2.
    EXPECT_EQ(NameAt({14.0f, 2.0f}), "b2x1");
    EXPECT_EQ(NameAt({12.0f, 2.0f}), ""); // the hole, scaled
}

TEST_F(QueryTest, OverlappingCollidersGiveTheFirstInHierarchyOrder) {
    // Created after the board, so it is the later sibling. Its radius of 5 covers both the corner
    // cell and the hole.
    auto* cover = rt.CreateObject("cover");
    cover->AddComponent<CircleCollider2D>()->SetRadius(5.0f);
    EXPECT_EQ(NameAt({0.0f, 0.0f}), "b0x0"); // the board comes first
    cover->GetTransform().SetAsFirstSibling();
    EXPECT_EQ(NameAt({0.0f, 0.0f}), "cover");
    EXPECT_EQ(NameAt({1.0f, 1.0f}), "cover");
    // At the origin the cover and b0x0 overlap, giving two hits; in the hole there is just the
    // cover.
    EXPECT_EQ(Physics2D::OverlapPointAll({0.0f, 0.0f}).size(), 2u);
    EXPECT_EQ(Physics2D::OverlapPointAll({1.0f, 1.0f}).size(), 1u);
}

TEST_F(QueryTest, CircleOffsetAndColliderOwnTest) {
    auto* obj = rt.CreateObject("ring");
    obj->GetTransform().SetPosition({-10.0f, 0.0f, 0.0f});
    auto* circle = obj->AddComponent<CircleCollider2D>();
    circle->SetRadius(1.0f);
    // The offset puts the centre at (-10, 3). The point at y = 3.9 is 0.9 away and inside, while
    // the object's own position is 3 away and outside the radius of 1.
    circle->SetOffset({0.0f, 3.0f});
    EXPECT_TRUE(circle->OverlapPoint({-10.0f, 3.9f}));
    EXPECT_FALSE(circle->OverlapPoint({-10.0f, 0.0f}));
    EXPECT_EQ(NameAt({-10.5f, 2.5f}), "ring");
}

TEST_F(QueryTest, NoWorldMeansNoHits) {
    Runtime other; // current now, and without a physics world
    // The fixture's world still has b0x0 at the origin, so a null result shows that the query asks
    // the current runtime and not whichever world exists.
    EXPECT_EQ(Physics2D::OverlapPoint({0.0f, 0.0f}), nullptr);
}
