/*
 * Checks how drawing calls turn into vertices, indices and commands. Neighbouring calls merge into
 * one command while texture and clip stay the same, and a change of either starts a new one, so
 * submission order survives. The clip rectangles form a stack whose top applies to the calls that
 * follow.
 */
#include "engine/render/DrawList.h"
#include "engine/render/Texture2D.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

TEST(DrawList, ConsecutiveDrawsWithOneTextureShareABatch) {
    Texture2D a(1, 1), b(1, 1);
    DrawList list;
    list.AddQuad(&a, {0, 0}, {10, 10}, {0, 0}, {1, 1}, Colors::White);
    list.AddQuad(&a, {10, 0}, {10, 10}, {0, 0}, {1, 1}, Colors::White);
    list.AddQuad(&b, {20, 0}, {10, 10}, {0, 0}, {1, 1}, Colors::White);
    list.AddQuad(&a, {30, 0}, {10, 10}, {0, 0}, {1, 1}, Colors::White);
    ASSERT_EQ(list.Commands().size(), 3u); // order is kept, so a, b, a
    // Two merged quads of two triangles each: 2 * 6 indices.
    EXPECT_EQ(list.Commands()[0].indexCount, 12);
    EXPECT_EQ(list.Commands()[1].texture, &b);
    // The third command starts after the 12 indices of the first and the 6 of the second.
    EXPECT_EQ(list.Commands()[2].firstIndex, 18);
    // A quad's two triangles share its corners, so four quads need 16 vertices and not 24.
    EXPECT_EQ(list.Vertices().size(), 16u);
    // Indices of later quads point at their own vertices.
    EXPECT_EQ(list.Indices()[6], 4);
}

TEST(DrawList, QuadCornersAndTextureCoordinates) {
    DrawList list;
    list.AddQuad(nullptr, {5, 6}, {10, 20}, {0.25f, 0.5f}, {0.75f, 1.0f}, Colors::Red);
    const auto& v = list.Vertices();
    ASSERT_EQ(v.size(), 4u);
    EXPECT_EQ(v[0].position, Vec2(5, 6));
    // Corner 2 lies opposite corner 0: (5 + 10, 6 + 20). Corner 1 is reached from corner 0 along x
    // and corner 3 along y.
    EXPECT_EQ(v[2].position, Vec2(15, 26));
    EXPECT_EQ(v[1].uv, Vec2(0.75f, 0.5f));
    EXPECT_EQ(v[3].uv, Vec2(0.25f, 1.0f));
    EXPECT_EQ(v[3].color, Colors::Red);
}

TEST(DrawList, ClipRectsNestByIntersectionAndSplitBatches) {
    DrawList list;
    list.AddQuad(nullptr, {0, 0}, {1, 1}, {0, 0}, {1, 1}, Colors::White);
    list.PushClipRect({10, 10}, {100, 100});
    // The first rectangle spans 10 to 110 both ways, this one 50 to 150 in x and 0 to 80 in y.
    // They overlap from 50 to 110 and from 10 to 80, hence 60 x 70 at (50, 10).
    list.PushClipRect({50, 0}, {100, 80});
    list.AddQuad(nullptr, {0, 0}, {1, 1}, {0, 0}, {1, 1}, Colors::White);
    list.PopClipRect();
    list.PopClipRect();
    list.PopClipRect(); // extra pop ignored
    list.AddQuad(nullptr, {0, 0}, {1, 1}, {0, 0}, {1, 1}, Colors::White);
    ASSERT_EQ(list.Commands().size(), 3u);
    const auto& c = list.Commands()[1];
    EXPECT_TRUE(c.clipped);
    EXPECT_FLOAT_EQ(c.clip.x, 50);
    EXPECT_FLOAT_EQ(c.clip.y, 10);
    EXPECT_FLOAT_EQ(c.clip.width, 60);
    EXPECT_FLOAT_EQ(c.clip.height, 70);
    EXPECT_FALSE(list.Commands()[2].clipped);
}

TEST(DrawList, BadIndicesDropTheCall) {
    DrawList list;
    const UIVertex v[3] = {};
    // Three vertices allow indices 0 to 2. One bad index drops the whole call, vertices included,
    // so no half-added triangle is left behind.
    const int bad[3] = {0, 1, 3};
    list.AddTriangles(nullptr, v, bad);
    EXPECT_TRUE(list.Empty());
    EXPECT_TRUE(list.Commands().empty());
}

TEST(DrawList, ClearKeepsNothing) {
    DrawList list;
    list.PushClipRect({0, 0}, {5, 5});
    list.AddQuad(nullptr, {0, 0}, {1, 1}, {0, 0}, {1, 1}, Colors::White);
    // The clip rectangle is still pushed here, so Clear has to empty the clip stack too.
    list.Clear();
    EXPECT_TRUE(list.Empty());
    list.AddQuad(nullptr, {0, 0}, {1, 1}, {0, 0}, {1, 1}, Colors::White);
    EXPECT_FALSE(list.Commands()[0].clipped);
}

} // namespace
