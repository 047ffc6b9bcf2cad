// The shipped level pack's content: a tutorial, then bands of levels that rise in difficulty, on
// boards that stay readable on a phone. (That every level is solvable is what `tolvane-levels
// verify` proves; see tests/app.)

#include "pathpuzzle/LevelDifficulty.h"
#include "pathpuzzle/LevelPack.h"
#include "pathpuzzle/LevelTutorial.h"

#include <gtest/gtest.h>

namespace Tolvane {
namespace {

const LevelPackLoad& Shipped() {
    static const LevelPackLoad load = LoadLevelPack(TOLVANE_LEVELS_FILE);
    return load;
}

TEST(ShippedLevelsTest, TutorialThenBandsOnPhoneSizedBoards) {
    const auto& load = Shipped();
    ASSERT_TRUE(load.Ok()) << load.errors.front();
    const auto& levels = load.levels;
    ASSERT_GE(levels.size(), 300u);
    ASSERT_GE(load.bands.size(), 10u);

    const auto tutorial = TutorialLevels();
    for (std::size_t i = 0; i < tutorial.size(); ++i)
        EXPECT_EQ(LevelRows(levels[i]), LevelRows(tutorial[i])) << "level " << i + 1;
    for (const auto& level : levels) {
        SCOPED_TRACE("level " + level.name);
        EXPECT_LE(level.width, 9);
        EXPECT_LE(level.height, 12);
    }
}

// What `tolvane-levels stats` reports, held to the pack's promises: difficulty rises with play
// order, the fewest-exits habit stops working after the second band, and most of the last four
// bands' levels have exactly one solution.
TEST(ShippedLevelsTest, DifficultyRisesOverThePack) {
    const auto& load = Shipped();
    ASSERT_TRUE(load.Ok()) << load.errors.front();
    std::vector<double> scores;
    std::vector<LevelDifficulty> measured;
    for (const auto& level : load.levels) {
        measured.push_back(MeasureDifficulty(level));
        scores.push_back(measured.back().score);
    }
    EXPECT_GE(RankCorrelationWithOrder(scores), 0.8);

    const auto& bands = load.bands;
    int unique = 0;
    int lastFour = 0;
    for (std::size_t b = 0; b < bands.size(); ++b) {
        for (int i = bands[b].first; i < bands[b].first + bands[b].count; ++i) {
            const auto& d = measured[static_cast<std::size_t>(i)];
            if (b >= 2) {
                EXPECT_TRUE(d.fewestExitsExact && d.fewestExits == 0.0)
                    << "level " << i + 1 << ": the fewest-exits rule solves it";
            }
            if (b + 4 >= bands.size()) {
                ++lastFour;
                unique += !d.capped && d.solutions == 1;
            }
        }
    }
    EXPECT_GE(2 * unique, lastFour);
}

} // namespace
} // namespace Tolvane
