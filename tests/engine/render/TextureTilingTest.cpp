/*
 * Checks how a range of texture coordinates is cut into pieces that can each be drawn from a
 * single copy of the texture. In a piece, t0 and t1 say which part of the drawn length it covers,
 * and uv0 and uv1 which part of the texture goes there.
 */
#include "engine/render/TextureTiling.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

void ExpectSpans(const std::vector<TileSpan>& actual, const std::vector<TileSpan>& expected) {
    // A wrong count ends this helper before the loop can index past the shorter list; the calling
    // test itself goes on.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i].t0, expected[i].t0, 1e-5f) << i;
        EXPECT_NEAR(actual[i].t1, expected[i].t1, 1e-5f) << i;
        EXPECT_NEAR(actual[i].uv0, expected[i].uv0, 1e-5f) << i;
        EXPECT_NEAR(actual[i].uv1, expected[i].uv1, 1e-5f) << i;
    }
}

TEST(TextureTiling, InsideOneRepeatIsOnePiece) {
    std::vector<TileSpan> s;
    SplitUvRange(0.0f, 1.0f, WrapMode::Repeat, 4, s);
    ExpectSpans(s, {{0, 1, 0, 1}});
}

TEST(TextureTiling, ScrolledOffsetWrapsAround) {
    std::vector<TileSpan> s;
    // The range crosses 1.0 after 0.75 of its length, so the first piece ends there and the second
    // restarts at 0.
    SplitUvRange(0.25f, 1.25f, WrapMode::Repeat, 4, s);
    ExpectSpans(s, {{0, 0.75f, 0.25f, 1}, {0.75f, 1, 0, 0.25f}});
    // The same vector is passed again without clearing, and only the new pieces may be in it
    // afterwards.
    SplitUvRange(-0.5f, 0.5f, WrapMode::Repeat, 4, s);
    ExpectSpans(s, {{0, 0.5f, 0.5f, 1}, {0.5f, 1, 0, 0.5f}});
}

TEST(TextureTiling, ScaleTwoTilesTwice) {
    std::vector<TileSpan> s;
    SplitUvRange(0.0f, 2.0f, WrapMode::Repeat, 4, s);
    ExpectSpans(s, {{0, 0.5f, 0, 1}, {0.5f, 1, 0, 1}});
}

TEST(TextureTiling, NegativeScaleMirrors) {
    std::vector<TileSpan> s;
    // A falling range stays one piece with its ends swapped, which is what draws it mirrored.
    SplitUvRange(1.0f, 0.0f, WrapMode::Repeat, 4, s);
    ExpectSpans(s, {{0, 1, 1, 0}});
}

TEST(TextureTiling, ClampStretchesTheEdgeTexels) {
    std::vector<TileSpan> s;
    // The half of the range below 0 shows the centre of the first texel: with 4 texels that is 0.5
    // / 4 = 0.125.
    SplitUvRange(-1.0f, 1.0f, WrapMode::Clamp, 4, s);
    ExpectSpans(s, {{0, 0.5f, 0.125f, 0.125f}, {0.5f, 1, 0, 1}});
}

TEST(TextureTiling, HugeRepeatCountsFallBackToOneStretchedPiece) {
    std::vector<TileSpan> s;
    SplitUvRange(0.0f, 1000.0f, WrapMode::Repeat, 4, s);
    EXPECT_EQ(s.size(), 1u);
}

} // namespace
