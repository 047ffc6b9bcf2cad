// The shipped level pack's content: enough levels, from 3 x 3 up to a portrait phone screen, with
// holes, growing. (That every level is solvable is what `tolvane-levels verify` proves; see
// tests/app.)

#include "pathpuzzle/LevelPack.h"

#include <gtest/gtest.h>

namespace Tolvane {
namespace {

TEST(ShippedLevelsTest, PackLoadsAndGrowsFromSmallToPhoneSize) {
    const auto load = LoadLevelPack(TOLVANE_LEVELS_FILE);
    ASSERT_TRUE(load.Ok()) << load.errors.front();
    const auto& levels = load.levels;
    ASSERT_GE(levels.size(), 120u);

    EXPECT_EQ(levels.front().width, 3);
    EXPECT_EQ(levels.front().height, 3);
    EXPECT_GE(levels.back().width * levels.back().height, 70);
    int lastArea = 0;
    for (const auto& level : levels) {
        SCOPED_TRACE("level " + level.name);
        EXPECT_LE(level.width, 8);
        EXPECT_LE(level.height, 10);
        EXPECT_LE(level.width, level.height) << "portrait boards";
        const int area = level.width * level.height;
        EXPECT_GE(area, lastArea) << "boards never shrink";
        lastArea = area;
        EXPECT_LT(level.CountBlocks(), area) << "every level has a hole";
    }
}

} // namespace
} // namespace Tolvane
