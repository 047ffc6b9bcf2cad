#include "pathpuzzle/LevelGenerator.h"
#include "pathpuzzle/LevelPack.h"
#include "pathpuzzle/PathSolver.h"

#include <gtest/gtest.h>

#include <string>

namespace Tolvane {
namespace {

LevelGeneratorOptions Small(std::uint32_t seed) {
    LevelGeneratorOptions options;
    options.count = 24;
    options.seed = seed;
    options.minSize = {3, 3};
    options.maxSize = {5, 6};
    return options;
}

TEST(LevelGeneratorTest, SameSeedSamePackOtherSeedOtherPack) {
    const auto a = FormatLevelPack(GenerateLevels(Small(11)));
    EXPECT_EQ(a, FormatLevelPack(GenerateLevels(Small(11))));
    EXPECT_NE(a, FormatLevelPack(GenerateLevels(Small(12))));
}

TEST(LevelGeneratorTest, PackPassesTheLoaderAndEveryLevelIsSolvable) {
    const auto options = Small(3);
    const auto levels = GenerateLevels(options);
    ASSERT_EQ(static_cast<int>(levels.size()), options.count);

    // What the level tool writes must load without a fault.
    const auto load = ParseLevelPack(FormatLevelPack(levels), "generated.json");
    ASSERT_TRUE(load.Ok()) << load.errors.front();
    ASSERT_EQ(load.levels.size(), levels.size());

    EXPECT_EQ(levels.front().width, 3);
    EXPECT_EQ(levels.front().height, 3);
    EXPECT_EQ(levels.back().width, 5);
    EXPECT_EQ(levels.back().height, 6);
    int lastArea = 0;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const auto& level = levels[i];
        SCOPED_TRACE("level " + level.name);
        EXPECT_EQ(level.name, std::string(i < 9 ? "00" : "0") + std::to_string(i + 1));
        EXPECT_GE(level.width * level.height, lastArea) << "sizes only grow";
        lastArea = level.width * level.height;
        EXPECT_LT(level.CountBlocks(), level.width * level.height) << "every level has a hole";
        EXPECT_EQ(level.blockCount, level.CountBlocks());
        const auto result = SolvePath(level);
        ASSERT_EQ(result.status, PathSolveStatus::Solved);
        EXPECT_TRUE(PathCoversLevel(level, result.path));
    }
}

TEST(LevelGeneratorTest, TinyBoardsWithFewDistinctLevelsStillFinish) {
    // A 2 x 2 board has only eight different levels with a hole; twelve must still come out.
    LevelGeneratorOptions options;
    options.count = 12;
    options.minSize = {2, 2};
    options.maxSize = {2, 2};
    const auto levels = GenerateLevels(options);
    ASSERT_EQ(levels.size(), 12u);
    for (const auto& level : levels)
        EXPECT_EQ(SolvePath(level).status, PathSolveStatus::Solved) << level.name;
}

TEST(LevelGeneratorTest, RejectsOptionsItCannotMake) {
    const auto with = [](int count, Engine::Int2 lo, Engine::Int2 hi) {
        LevelGeneratorOptions options;
        options.count = count;
        options.minSize = lo;
        options.maxSize = hi;
        return CheckGeneratorOptions(options);
    };
    EXPECT_EQ(with(120, {3, 3}, {8, 10}), "");
    EXPECT_EQ(with(0, {3, 3}, {8, 10}), "count must be at least 1 (got 0)");
    EXPECT_EQ(with(5, {1, 3}, {8, 10}), "size 1x3 is out of range: width and height must be 2 to 20");
    EXPECT_EQ(with(5, {3, 3}, {21, 10}), "size 21x10 is out of range: width and height must be 2 to 20");
    EXPECT_EQ(with(5, {4, 3}, {3, 10}), "the smallest size 4x3 is larger than the largest size 3x10");
}

} // namespace
} // namespace Tolvane
