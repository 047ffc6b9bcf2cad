/*
 * Checks generated level packs by passing them on to the code that consumes them: the pack
 * formatter and loader, the solver and the difficulty measure. The tests set up options, several
 * from one small base set, generate levels and compare the results either as formatted text or
 * level by level. No state passes between tests, so they can run in any order. The last test
 * generates nothing and compares the messages of the options check instead.
 */
#include "pathpuzzle/LevelGenerator.h"
#include "pathpuzzle/LevelDifficulty.h"
#include "pathpuzzle/LevelPack.h"
#include "pathpuzzle/LevelTutorial.h"
#include "pathpuzzle/PathSolver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace Tolvane {
namespace {

// A base set that tests copy and adjust: 24 levels between 3 x 3 and 5 x 6. Fields not set here
// keep the defaults of LevelGeneratorOptions.
LevelGeneratorOptions Small(std::uint32_t seed) {
    LevelGeneratorOptions options;
    options.count = 24;
    options.seed = seed;
    options.minSize = {3, 3};
    options.maxSize = {5, 6};
    return options;
}

TEST(LevelGeneratorTest, SameSeedSamePackOtherSeedOtherPack) {
    // Formatted text is compared because it takes in names, rows and block counts at once, without
    // needing an equality operator on the level type.
    const auto a = FormatLevelPack(GenerateLevels(Small(11)));
    EXPECT_EQ(a, FormatLevelPack(GenerateLevels(Small(11))));
    EXPECT_NE(a, FormatLevelPack(GenerateLevels(Small(12))));
}

TEST(LevelGeneratorTest, PackPassesTheLoaderAndEveryLevelIsSolvable) {
    auto options = Small(3);
    // 24 levels in bands of 8 make three bands, starting at indices 0, 8 and 16. The band checks
    // below depend on that.
    options.bandSize = 8;
    const auto pack = GeneratePack(options);
    const auto& levels = pack.levels;
    ASSERT_EQ(static_cast<int>(levels.size()), options.count);

    // What the level tool writes must load without a fault, bands included.
    const auto load = ParseLevelPack(FormatLevelPack(levels, pack.bands), "generated.json");
    // The message is evaluated only when the assertion fails, so front() is not called on the
    // error list of a pack that loaded.
    ASSERT_TRUE(load.Ok()) << load.errors.front();
    ASSERT_EQ(load.levels.size(), levels.size());
    ASSERT_EQ(load.bands.size(), 3u);
    EXPECT_EQ(load.bands[2].first, 16);

    for (std::size_t i = 0; i < levels.size(); ++i) {
        const auto& level = levels[i];
        SCOPED_TRACE("level " + level.name);
        // Names are one-based numbers padded to three digits: index 0 gives "001", index 9 gives
        // "010". The two prefixes are enough up to 99 levels.
        EXPECT_EQ(level.name, std::string(i < 9 ? "00" : "0") + std::to_string(i + 1));
        EXPECT_GE(level.width, options.minSize.x);
        EXPECT_GE(level.height, options.minSize.y);
        EXPECT_LE(level.width, options.maxSize.x);
        EXPECT_LE(level.height, options.maxSize.y);
        EXPECT_LT(level.CountBlocks(), level.width * level.height) << "every level has a hole";
        EXPECT_EQ(level.blockCount, level.CountBlocks());
        const auto result = SolvePath(level);
        // An ASSERT, because the path of an unsolved result would mean nothing to the coverage
        // check that follows.
        ASSERT_EQ(result.status, PathSolveStatus::Solved);
        EXPECT_TRUE(PathCoversLevel(level, result.path));
    }
    // Each band plays easiest first, and its middle is harder than the band before.
    double previousMiddle = 0.0;
    for (const auto& band : pack.bands) {
        std::vector<double> scores;
        for (int i = band.first; i < band.first + band.count; ++i)
            scores.push_back(MeasureDifficulty(levels[static_cast<std::size_t>(i)]).score);
        // Equal scores may sit side by side within a band, but the middle score has to rise
        // strictly from band to band. With 8 levels the middle is index 4, the fifth easiest.
        EXPECT_TRUE(std::is_sorted(scores.begin(), scores.end())) << band.name;
        EXPECT_GT(scores[scores.size() / 2], previousMiddle) << band.name;
        previousMiddle = scores[scores.size() / 2];
    }
}

TEST(LevelGeneratorTest, TutorialOpensThePackAndThreadsDoNotChangeIt) {
    auto options = Small(5);
    options.count = 30;
    options.maxSize = {6, 6};
    options.tutorial = true;
    const auto one = GeneratePack(options);
    const auto tutorial = TutorialLevels();
    ASSERT_EQ(one.levels.size(), 30u);
    // Only the rows are compared, so a tutorial level may carry another name inside the pack.
    for (std::size_t i = 0; i < tutorial.size(); ++i)
        EXPECT_EQ(LevelRows(one.levels[i]), LevelRows(tutorial[i])) << "level " << i + 1;
    // Seed and sizes stay as they were, so a result that depended on how the work was split over
    // threads would show as different text.
    options.threads = 4;
    EXPECT_EQ(FormatLevelPack(GeneratePack(options).levels), FormatLevelPack(one.levels));
}

TEST(LevelGeneratorTest, TutorialLevelsAreSmallAndAllSolvable) {
    const auto levels = TutorialLevels();
    EXPECT_EQ(levels.size(), 20u);
    EXPECT_EQ(levels.front().CountBlocks(), levels.front().width * levels.front().height)
        << "the first level has no hole to explain yet";
    for (const auto& level : levels) {
        const auto d = MeasureDifficulty(level);
        EXPECT_GT(d.solutions, 0u) << LevelRows(level).front();
        EXPECT_LE(level.width * level.height, 30) << "small boards while learning";
    }
}

TEST(LevelGeneratorTest, TinyBoardsWithFewDistinctLevelsStillFinish) {
    // A 2 x 2 board has only eight different levels with a hole; twelve must still come out.
    LevelGeneratorOptions options;
    options.count = 12;
    options.minSize = {2, 2};
    options.maxSize = {2, 2};
    // With so few distinct boards the generator cannot hold out for a new one until the count is
    // reached, or this call would not return.
    const auto levels = GenerateLevels(options);
    ASSERT_EQ(levels.size(), 12u);
    for (const auto& level : levels)
        EXPECT_EQ(SolvePath(level).status, PathSolveStatus::Solved) << level.name;
}

TEST(LevelGeneratorTest, RejectsOptionsItCannotMake) {
    // Starts from the default options and sets just the count and the sizes, so a message can only
    // come from those. An empty string means the options are accepted.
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
    // One dimension is enough to be refused: width 4 exceeds 3, although height 3 is well below
    // 10.
    EXPECT_EQ(with(5, {4, 3}, {3, 10}), "the smallest size 4x3 is larger than the largest size 3x10");
    LevelGeneratorOptions noBands;
    noBands.bandSize = 0;
    EXPECT_EQ(CheckGeneratorOptions(noBands), "band size must be at least 1 (got 0)");
}

} // namespace
} // namespace Tolvane
