#include "pathpuzzle/LevelDifficulty.h"
#include "pathpuzzle/LevelTutorial.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace Tolvane {
namespace {

struct HandCase {
    const char* what;
    std::vector<std::string> rows;
    std::uint64_t solutions;
    double scribble;
    double fewestExits;
    int traps;
    int forcedRun;
};
void PrintTo(const HandCase& c, std::ostream* os) {
    *os << c.what;
}

class LevelDifficultyHandTest : public ::testing::TestWithParam<HandCase> {};

TEST_P(LevelDifficultyHandTest, MatchesTheCountByHand) {
    const auto& c = GetParam();
    const auto d = MeasureDifficulty(LevelFromRows(c.rows));
    EXPECT_EQ(d.solutions, c.solutions);
    EXPECT_FALSE(d.capped);
    EXPECT_DOUBLE_EQ(d.scribble, c.scribble);
    EXPECT_DOUBLE_EQ(d.fewestExits, c.fewestExits);
    EXPECT_TRUE(d.fewestExitsExact);
    EXPECT_EQ(d.traps, c.traps);
    EXPECT_EQ(d.forcedRun, c.forcedRun);
}

INSTANTIATE_TEST_SUITE_P(
    Boards, LevelDifficultyHandTest,
    ::testing::Values(
        // One way along; every step has one free neighbour.
        HandCase{"strip from its end", {"S####"}, 1, 1.0, 1.0, 0, 4},
        // Either way leaves the other arm behind.
        HandCase{"strip from its middle", {"##S##"}, 0, 0.0, 0.0, -1, 0},
        // From the bottom-left corner: right, up, then either way round (2 paths, scribble 1/2); up
        // first, then up again (1 path, 1/4; turning right strands a corner). The rule of fewest
        // exits goes right (1 exit against 2), then the two ties both finish.
        HandCase{"2 x 3 from a corner", {"##", "##", "S#"}, 3, 0.75, 1.0, 0, 0},
        // The corridor is forced for five steps; the room at its end can be swept either way.
        HandCase{"forced corridor into a room", {"S###", "...#", "..##", "..##"}, 2, 1.0, 1.0, 0, 5},
        // Left first (1/3 of scribbles, all finish), or right and then along the top (1/3 x 1/2);
        // down strands the left pair at once. Fewest exits goes left (1 exit against 2 and 2).
        HandCase{"start beside a corner pair", {"#S##", "####"}, 3, 0.5, 1.0, 0, 0}),
    [](const auto& info) {
        std::string name;
        for (const char c : std::string(info.param.what))
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

// The plain definitions, walked over every path: the references the measure must agree with.
struct Reference {
    std::uint64_t solutions = 0;
    double scribble = 0.0;
    double fewestExits = 0.0;
};

int FreeExits(const GameBoardDefinition& level, const std::vector<std::uint8_t>& used, Engine::Int2 p) {
    int exits = 0;
    for (const Engine::Int2 d :
         {Engine::Int2{1, 0}, Engine::Int2{-1, 0}, Engine::Int2{0, 1}, Engine::Int2{0, -1}}) {
        const auto q = p + d;
        exits += level.HasBlock(q) && !used[static_cast<std::size_t>(q.x + q.y * level.width)];
    }
    return exits;
}

// `fewest`: follow only the neighbours with the fewest free exits, each tie equally likely.
void Walk(const GameBoardDefinition& level, std::vector<std::uint8_t>& used, Engine::Int2 head, int left,
          double chance, bool fewest, Reference& out) {
    if (left == 0) {
        if (fewest)
            out.fewestExits += chance;
        else {
            ++out.solutions;
            out.scribble += chance;
        }
        return;
    }
    std::vector<Engine::Int2> moves;
    int best = 5;
    for (const Engine::Int2 d :
         {Engine::Int2{1, 0}, Engine::Int2{-1, 0}, Engine::Int2{0, 1}, Engine::Int2{0, -1}}) {
        const auto q = head + d;
        if (!level.HasBlock(q) || used[static_cast<std::size_t>(q.x + q.y * level.width)])
            continue;
        const int exits = FreeExits(level, used, q);
        if (fewest && exits < best) {
            best = exits;
            moves.clear();
        }
        if (!fewest || exits == best)
            moves.push_back(q);
    }
    for (const auto q : moves) {
        auto& mark = used[static_cast<std::size_t>(q.x + q.y * level.width)];
        mark = 1;
        Walk(level, used, q, left - 1, chance / static_cast<double>(moves.size()), fewest, out);
        mark = 0;
    }
}

TEST(LevelDifficultyTest, AgreesWithPlainWalksOnRandomBoards) {
    std::mt19937 random(5);
    int solvable = 0;
    for (int round = 0; round < 150; ++round) {
        GameBoardDefinition level;
        level.width = 2 + static_cast<int>(random() % 4);  // 2..5
        level.height = 2 + static_cast<int>(random() % 3); // 2..4
        const int area = level.width * level.height;
        level.map.assign(static_cast<std::size_t>(area), 1);
        for (int i = static_cast<int>(random() % static_cast<unsigned>(area / 3 + 1)); i > 0; --i)
            level.map[random() % static_cast<unsigned>(area)] = 0;
        const int s = static_cast<int>(random() % static_cast<unsigned>(area));
        level.map[static_cast<std::size_t>(s)] = 1;
        level.start = {s % level.width, s / level.width};
        level.blockCount = level.CountBlocks();

        Reference ref;
        std::vector<std::uint8_t> used(level.map.size(), 0);
        used[static_cast<std::size_t>(s)] = 1;
        Walk(level, used, level.start, level.blockCount - 1, 1.0, false, ref);
        Walk(level, used, level.start, level.blockCount - 1, 1.0, true, ref);
        solvable += ref.solutions > 0;

        const auto d = MeasureDifficulty(level);
        SCOPED_TRACE("round " + std::to_string(round));
        ASSERT_FALSE(d.capped);
        EXPECT_EQ(d.solutions, ref.solutions);
        EXPECT_NEAR(d.scribble, ref.scribble, 1e-12);
        EXPECT_NEAR(d.fewestExits, ref.fewestExits, 1e-12);
        EXPECT_EQ(d.traps >= 0, ref.solutions > 0);
    }
    EXPECT_GT(solvable, 40);
}

TEST(LevelDifficultyTest, CountStopsAtTheCapAndSaysSo) {
    const auto open = LevelFromRows({"S#####", "######", "######", "######", "######", "######"});
    LevelDifficultyOptions options;
    options.solutionCap = 50;
    const auto d = MeasureDifficulty(open, options);
    EXPECT_TRUE(d.capped);
    EXPECT_EQ(d.cap, 50u);
    EXPECT_EQ(d.solutions, 50u);
    EXPECT_GT(d.scribble, 0.0) << "a lower bound from the paths counted";
}

TEST(LevelDifficultyTest, ScoreRisesFromAStripToATightRoomAndRanksAreCorrelated) {
    const auto strip = MeasureDifficulty(LevelFromRows({"S####"}));
    const auto room = MeasureDifficulty(LevelFromRows({"S###", "####", "####"}));
    const auto tight = MeasureDifficulty(LevelFromRows({"###.##", "#S####", "##.###", "######"}));
    EXPECT_LT(strip.score, room.score);
    EXPECT_LT(room.score, tight.score);
    EXPECT_EQ(MeasureDifficulty(LevelFromRows({"##S##"})).score, 0.0) << "no solution, no score";

    EXPECT_DOUBLE_EQ(RankCorrelationWithOrder({1, 2, 3, 4}), 1.0);
    EXPECT_DOUBLE_EQ(RankCorrelationWithOrder({4, 3, 2, 1}), -1.0);
    EXPECT_NEAR(RankCorrelationWithOrder({1, 3, 2, 4}), 0.8, 1e-12);
    EXPECT_NEAR(RankCorrelationWithOrder({1, 1, 2, 2}), std::sqrt(0.8), 1e-12) << "ties share their rank";
}

} // namespace
} // namespace Tolvane
