#include "pathpuzzle/PathSolver.h"
#include "pathpuzzle/LevelTutorial.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace Tolvane {
namespace {

// Plain exhaustive search: the reference the pruned solver must agree with.
bool BruteForce(const GameBoardDefinition& level, Engine::Int2 head, std::vector<std::uint8_t>& used,
                int left) {
    if (left == 0)
        return true;
    for (const Engine::Int2 d :
         {Engine::Int2{1, 0}, Engine::Int2{-1, 0}, Engine::Int2{0, 1}, Engine::Int2{0, -1}}) {
        const auto next = head + d;
        if (!level.HasBlock(next))
            continue;
        auto& mark = used[static_cast<std::size_t>(next.x + next.y * level.width)];
        if (mark)
            continue;
        mark = 1;
        const bool found = BruteForce(level, next, used, left - 1);
        mark = 0;
        if (found)
            return true;
    }
    return false;
}

bool BruteForceSolvable(const GameBoardDefinition& level) {
    std::vector<std::uint8_t> used(level.map.size(), 0);
    used[static_cast<std::size_t>(level.start.x + level.start.y * level.width)] = 1;
    return BruteForce(level, level.start, used, level.CountBlocks() - 1);
}

struct SolverCase {
    const char* what;
    std::vector<std::string> rows;
    PathSolveStatus expected;
};
void PrintTo(const SolverCase& c, std::ostream* os) {
    *os << c.what;
}

class PathSolverCaseTest : public ::testing::TestWithParam<SolverCase> {};

TEST_P(PathSolverCaseTest, ProvesOrSolves) {
    const auto level = LevelFromRows(GetParam().rows);
    for (const auto order : {PathSearchOrder::MostConstrainedFirst, PathSearchOrder::Fixed}) {
        const auto result = SolvePath(level, kPathSolverNodeLimit, order);
        EXPECT_EQ(result.status, GetParam().expected);
        if (result.status == PathSolveStatus::Solved) {
            EXPECT_TRUE(PathCoversLevel(level, result.path));
        } else {
            EXPECT_TRUE(result.path.empty());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Boards, PathSolverCaseTest,
    ::testing::Values(
        SolverCase{"two cells", {"S#"}, PathSolveStatus::Solved},
        SolverCase{"full square from a corner", {"S##", "###", "###"}, PathSolveStatus::Solved},
        SolverCase{"full square from the centre", {"###", "#S#", "###"}, PathSolveStatus::Solved},
        // An L of three cells started at its elbow: both arms are the start's colour-opposite, and
        // a path alternates colours, so it cannot take both.
        SolverCase{"2x2 parity", {"#.", "S#"}, PathSolveStatus::Unsolvable},
        SolverCase{"3x3 parity from an edge", {"###", "###", "#S#"}, PathSolveStatus::Unsolvable},
        SolverCase{"board split in two", {"S#.##"}, PathSolveStatus::Unsolvable},
        SolverCase{"split by a column of holes", {"##.##", "S#.##", "##.##"}, PathSolveStatus::Unsolvable},
        SolverCase{"cross with four dead ends", {".#.", "#S#", ".#."}, PathSolveStatus::Unsolvable},
        SolverCase{"two dead ends away from the start", {"S###", ".#.#"}, PathSolveStatus::Unsolvable},
        SolverCase{"start in the middle of a corridor", {"##S##"}, PathSolveStatus::Unsolvable},
        SolverCase{"corridor from its end", {"S####"}, PathSolveStatus::Solved},
        SolverCase{"ring around a hole", {"###", "#.#", "S##"}, PathSolveStatus::Solved},
        // Refuted by the forced steps: (6,9) next to the corner dead end would need three steps.
        SolverCase{"8x10 with a forced-step contradiction",
                   {"########", "####..#.", "########", "S#######", "########", "########", "########",
                    "########", "########", "########"},
                   PathSolveStatus::Unsolvable},
        SolverCase{"8x10 with scattered holes",
                   {"########", "##.##S##", "########", "########", "####.###", "########", "########",
                    "########", ".#######", "##.#####"},
                   PathSolveStatus::Solved}),
    [](const auto& info) {
        std::string name;
        for (const char c : std::string(info.param.what))
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

TEST(PathSolverTest, AgreesWithExhaustiveSearchOnRandomBoards) {
    std::mt19937 random(7);
    int solvable = 0;
    int unsolvable = 0;
    for (int round = 0; round < 400; ++round) {
        GameBoardDefinition level;
        level.width = 2 + static_cast<int>(random() % 4);  // 2..5
        level.height = 2 + static_cast<int>(random() % 3); // 2..4
        const int area = level.width * level.height;
        level.map.assign(static_cast<std::size_t>(area), 1);
        const int holes = static_cast<int>(random() % static_cast<unsigned>(area / 3 + 1));
        for (int i = 0; i < holes; ++i)
            level.map[random() % static_cast<unsigned>(area)] = 0;
        const int startIndex = static_cast<int>(random() % static_cast<unsigned>(area));
        level.map[static_cast<std::size_t>(startIndex)] = 1;
        level.start = {startIndex % level.width, startIndex / level.width};

        const bool expected = BruteForceSolvable(level);
        (expected ? solvable : unsolvable)++;
        for (const auto order : {PathSearchOrder::MostConstrainedFirst, PathSearchOrder::Fixed}) {
            const auto result = SolvePath(level, kPathSolverNodeLimit, order);
            ASSERT_EQ(result.status, expected ? PathSolveStatus::Solved : PathSolveStatus::Unsolvable)
                << "round " << round << ", " << level.width << "x" << level.height << ", start ("
                << level.start.x << ", " << level.start.y << ")";
            if (expected) {
                ASSERT_TRUE(PathCoversLevel(level, result.path)) << "round " << round;
            }
        }
    }
    // Both answers must have been exercised for the comparison to mean anything.
    EXPECT_GT(solvable, 50);
    EXPECT_GT(unsolvable, 50);
}

TEST(PathSolverTest, HopelessStartsAreRefutedWithoutSearching) {
    // The corner below the start can only be reached from the start, so the path would have to
    // go there at once and end there.
    EXPECT_EQ(SolvePath(LevelFromRows({"####", "##.#", "S###", "#.##"})).nodes, 1u);
    // Two blocks that meet only in the start: whichever way the path leaves, the other is lost.
    EXPECT_EQ(SolvePath(LevelFromRows({"##.##", "##S##", "##.##"})).nodes, 1u);
    EXPECT_EQ(SolvePath(LevelFromRows({"###", "###", "#S#"})).nodes, 1u); // colours cannot balance
    // The colours balance and no cell is short of ways, but the cells of one colour cannot all get
    // their two steps at once: plain search needs most of a million nodes to find that out.
    EXPECT_EQ(SolvePath(LevelFromRows({"########", "####.###", "#..#####", "#####.##", "########", "########",
                                       "####S###", "#####.##", "########", ".#######"}))
                  .nodes,
              1u);
    // Every cell can get its steps, but the steps any such matching could take do not join the rest
    // the way one path needs (pieces, cut cells): plain search needs millions of nodes here.
    EXPECT_EQ(SolvePath(LevelFromRows({"#########.", "##########", "##########", "#########.", "#####.#S##",
                                       "####.#####", ".########.", "##########", "##########", "###.#####."}))
                  .nodes,
              1u);
}

TEST(PathSolverTest, NodeLimitGivesUpInsteadOfAnswering) {
    const auto level = LevelFromRows({"S###", "####", "####", "####"});
    const auto result = SolvePath(level, 3);
    EXPECT_EQ(result.status, PathSolveStatus::GaveUp);
    EXPECT_TRUE(result.path.empty());
    EXPECT_EQ(SolvePath(level).status, PathSolveStatus::Solved);
}

TEST(PathSolverTest, FinishesAPartialPathOrProvesItCannotBeFinished) {
    const auto level = LevelFromRows({"#S##", "####"}); // start (1, 1)
    struct Case {
        const char* what;
        std::vector<Engine::Int2> prefix;
        PathSolveStatus expected;
    };
    const std::vector<Case> cases{
        {"the start alone", {{1, 1}}, PathSolveStatus::Solved},
        {"a good first step", {{1, 1}, {0, 1}}, PathSolveStatus::Solved},
        {"right, then along the top", {{1, 1}, {2, 1}, {3, 1}}, PathSolveStatus::Solved},
        {"down strands the left pair", {{1, 1}, {1, 0}}, PathSolveStatus::Unsolvable},
        {"right, then down", {{1, 1}, {2, 1}, {2, 0}}, PathSolveStatus::Unsolvable},
        {"not from the start", {{0, 1}, {0, 0}}, PathSolveStatus::Unsolvable},
        {"a diagonal step", {{1, 1}, {2, 0}}, PathSolveStatus::Unsolvable},
        {"a repeated cell", {{1, 1}, {0, 1}, {1, 1}}, PathSolveStatus::Unsolvable},
        {"off the board", {{1, 1}, {1, 2}}, PathSolveStatus::Unsolvable},
    };
    for (const auto& c : cases) {
        PathSolveOptions options;
        options.prefix = c.prefix;
        const auto result = SolvePath(level, options);
        EXPECT_EQ(result.status, c.expected) << c.what;
        if (result.status == PathSolveStatus::Solved) {
            EXPECT_TRUE(PathCoversLevel(level, result.path)) << c.what;
            EXPECT_TRUE(std::equal(c.prefix.begin(), c.prefix.end(), result.path.begin()))
                << c.what << " keeps its prefix";
        }
    }
    // A prefix that already covers the level is its own answer.
    PathSolveOptions whole;
    whole.prefix = {{1, 1}, {0, 1}, {0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}, {2, 1}};
    EXPECT_EQ(SolvePath(level, whole).path, whole.prefix);
}

TEST(PathSolverTest, ACancelRequestStopsTheSearchUndecided) {
    // Large and open: far more than one check interval of search before any answer.
    std::vector<std::string> rows(14, std::string(14, '#'));
    rows[3][5] = rows[9][2] = rows[10][10] = '.';
    rows[13][0] = 'S';
    const auto level = LevelFromRows(rows);
    std::atomic<bool> cancel{true};
    PathSolveOptions options;
    options.cancel = &cancel;
    const auto stopped = SolvePath(level, options);
    EXPECT_EQ(stopped.status, PathSolveStatus::GaveUp);
    EXPECT_TRUE(stopped.path.empty());
    cancel = false;
    EXPECT_NE(SolvePath(level, options).status, PathSolveStatus::GaveUp);
}

TEST(PathSolverTest, MalformedLevelsHaveNoPath) {
    auto onHole = LevelFromRows({"S#", "##"});
    onHole.map[static_cast<std::size_t>(onHole.start.x + onHole.start.y * onHole.width)] = 0;
    EXPECT_EQ(SolvePath(onHole).status, PathSolveStatus::Unsolvable);

    auto outside = LevelFromRows({"S#", "##"});
    outside.start = {2, 0};
    EXPECT_EQ(SolvePath(outside).status, PathSolveStatus::Unsolvable);

    auto shortMap = LevelFromRows({"S#", "##"});
    shortMap.map.pop_back();
    EXPECT_EQ(SolvePath(shortMap).status, PathSolveStatus::Unsolvable);
    EXPECT_FALSE(PathCoversLevel(shortMap, {{0, 1}, {1, 1}, {1, 0}}));
}

TEST(PathSolverTest, CoverCheckRejectsEveryBrokenRule) {
    const auto level = LevelFromRows({"S#", "##"}); // start (0, 1)
    EXPECT_TRUE(PathCoversLevel(level, {{0, 1}, {1, 1}, {1, 0}, {0, 0}}));

    const std::vector<std::vector<Engine::Int2>> broken{
        {},                                        // empty
        {{1, 1}, {0, 1}, {0, 0}, {1, 0}},          // wrong start
        {{0, 1}, {1, 0}, {1, 1}, {0, 0}},          // diagonal step
        {{0, 1}, {1, 1}, {0, 1}, {0, 0}},          // repeats a cell
        {{0, 1}, {1, 1}, {1, 0}},                  // misses a cell
        {{0, 1}, {1, 1}, {1, 0}, {0, 0}, {-1, 0}}, // leaves the board
        {{0, 1}, {1, 1}, {1, 0}, {1, 0}},          // stands still
    };
    for (std::size_t i = 0; i < broken.size(); ++i)
        EXPECT_FALSE(PathCoversLevel(level, broken[i])) << "case " << i;

    const auto withHole = LevelFromRows({"S#", "#."});
    EXPECT_FALSE(PathCoversLevel(withHole, {{0, 1}, {1, 1}, {1, 0}, {0, 0}})) << "steps on the hole";
}

} // namespace
} // namespace Tolvane
