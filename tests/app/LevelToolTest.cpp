// Runs the real tolvane-levels executable and checks its output and exit codes: 0 success,
// 1 a fault in the file or a level, 2 a usage error.

#include "pathpuzzle/LevelPack.h"
#include "pathpuzzle/PathSolver.h"
#include "tests/app/RunProcess.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace Tolvane {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

using TestSupport::Lines;

// Each test starts the built level tool as a child process through Tool and judges it by its exit
// code and by stdout and stderr merged into one text. Input files are first written to the temp
// directory under names that carry the running test's name, while the shipped pack is only read.
// Where an expected value depends on level data, the test loads the same file in-process with
// LoadLevelPack and compares the two views. Exit codes are usually checked before the output is
// split into lines or output files are read, because the later steps rely on a run that ended as
// expected.
TestSupport::Run Tool(const std::vector<std::string>& args) {
    return TestSupport::RunProgram(TOLVANE_LEVEL_TOOL, args);
}

// Binary mode keeps the bytes as written, so comparing two results compares the files exactly. A
// file that can't be opened yields an empty string, which is why callers first assert that the
// tool exited with 0.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class LevelToolTest : public ::testing::Test {
protected:
    // A file name of this test's own, so tests running side by side do not meet.
    std::string TempPath(const std::string& leaf) const {
        // gtest returns a null test info when no test is running, so this may only be called from
        // within a test. The same leaf gives the same path for the whole test, which lets a test
        // name a file again without storing the path.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        return ::testing::TempDir() + "leveltool_" + info->name() + "_" + leaf;
    }
    std::string WriteTemp(const std::string& leaf, const std::string& text) const {
        const auto path = TempPath(leaf);
        // The stream is a temporary that dies at the end of the statement, so the file is flushed
        // and closed before the tool opens it. Truncation replaces what an earlier run left under
        // the same name.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
        return path;
    }

    const std::string m_pack = TOLVANE_LEVELS_FILE;
};

TEST_F(LevelToolTest, VerifyProvesTheShippedPack) {
    const auto load = LoadLevelPack(m_pack);
    ASSERT_TRUE(load.Ok());
    const auto run = Tool({"verify", m_pack});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // The level count comes from the in-process load, so the expected text follows the pack when
    // levels are added or removed.
    EXPECT_EQ(run.output,
              m_pack + ": " + std::to_string(load.levels.size()) + " levels, every one solvable\n");
}

TEST_F(LevelToolTest, VerifyPrintsOneLinePerFaultyLevelAndFails) {
    // Levels a and e are solvable and must yield no line. In b the start is the centre of a cross,
    // and a path that enters one arm can't get back to the others. In d the nine cells alternate
    // like a chessboard, five of the corner colour and four of the other; a path over all nine
    // must start on the larger colour, but S is on the smaller. In c the middle cell is a hole, so
    // 9 is one too many.
    const auto path = WriteTemp("broken.json", R"({"levels": [
        {"name": "a", "blockCount": 4, "rows": ["S#", "##"]},
        {"name": "b", "blockCount": 5, "rows": [".#.", "#S#", ".#."]},
        {"name": "c", "blockCount": 9, "rows": ["S##", "#.#", "###"]},
        {"name": "d", "blockCount": 9, "rows": ["###", "###", "#S#"]},
        {"name": "e", "blockCount": 2, "rows": ["S#"]}
    ]})");
    const auto run = Tool({"verify", path});
    EXPECT_EQ(run.exitCode, 1);
    // Faults of the file's format first, then the levels without a path.
    EXPECT_THAT(Lines(run.output),
                ::testing::ElementsAre(
                    path + ": level 3 \"c\": blockCount mismatch: blockCount is 9 but the rows have 8 cells",
                    path + ": level 2 \"b\": unsolvable: no path from the start covers every cell",
                    path + ": level 4 \"d\": unsolvable: no path from the start covers every cell"));
}

TEST_F(LevelToolTest, VerifyOfUnreadableFilesFails) {
    // A leftover file would turn this into a different failure, so it is removed first. The result
    // is ignored because the file is normally absent already.
    const auto missing = TempPath("missing.json");
    std::remove(missing.c_str());
    auto run = Tool({"verify", missing});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.output, missing + ": cannot read the file: No such file or directory\n");

    const auto bad = WriteTemp("bad.json", "{\"levels\": [}");
    run = Tool({"verify", bad});
    EXPECT_EQ(run.exitCode, 1);
    // Only the start of the message is pinned, since the rest is the parser's own wording. The
    // line count then makes sure that this wording doesn't spread over several lines.
    EXPECT_THAT(run.output, StartsWith(bad + ": not valid JSON: parse error at line 1"));
    EXPECT_EQ(Lines(run.output).size(), 1u);
}

TEST_F(LevelToolTest, GenerateIsDeterministicForASeedAndItsOutputVerifies) {
    const auto first = TempPath("first.json");
    const auto second = TempPath("second.json");
    const auto other = TempPath("other.json");
    const std::vector<std::string> options{"--count", "15", "--min-size", "3x3", "--max-size", "5x6"};
    // The seed and the output path are the only arguments that differ between runs, so a
    // difference between the files can only come from the seed.
    const auto generate = [&](const std::string& seed, const std::string& out) {
        auto args = std::vector<std::string>{"generate", "--seed", seed, "-o", out};
        args.insert(args.end(), options.begin(), options.end());
        return Tool(args);
    };
    auto run = generate("9", first);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // A progress line per band, then what was written.
    const auto lines = Lines(run.output);
    ASSERT_EQ(lines.size(), 2u) << run.output;
    EXPECT_THAT(lines[0], StartsWith("band 1 \"First steps\": "));
    EXPECT_EQ(lines[1], "wrote 15 levels (seed 9) to " + first);
    ASSERT_EQ(generate("9", second).exitCode, 0);
    ASSERT_EQ(generate("10", other).exitCode, 0);
    EXPECT_EQ(ReadFile(first), ReadFile(second));
    EXPECT_NE(ReadFile(first), ReadFile(other));

    run = Tool({"verify", first});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const auto load = LoadLevelPack(first);
    ASSERT_EQ(load.levels.size(), 15u);
    for (const auto& level : load.levels) {
        // The limits are the two halves of --max-size 5x6, which also pins the order as width
        // first, then height.
        EXPECT_LE(level.width, 5);
        EXPECT_LE(level.height, 6);
    }
}

TEST_F(LevelToolTest, StatsPrintsALinePerLevelAndASummaryPerBand) {
    const auto path =
        WriteTemp("stats.json", R"({"bands": [{"name": "Strip", "levels": 1}, {"name": "Room", "levels": 1}],
      "levels": [{"name": "a", "blockCount": 5, "rows": ["S####"]},
                 {"name": "b", "blockCount": 6, "rows": ["##", "##", "S#"]}]})");
    const auto run = Tool({"stats", path});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto lines = Lines(run.output);
    ASSERT_EQ(lines.size(), 7u) << run.output; // note, header, 2 levels, 2 bands, pack
    EXPECT_THAT(lines[1],
                StartsWith("level band  size  cells  solutions  scribble  fewest-exits  traps  forced"));
    // level 1: one solution, every scribble finishes, 4 forced steps; level 2: 3 solutions, 3/4.
    EXPECT_THAT(lines[2],
                StartsWith("    1    1   5x1      5          1  1.000000         1.000      0       4"));
    // Level 2 is two wide and three high with its start in the bottom left corner. A random first
    // move right always finishes, by either of two paths. A first move up finishes only if the
    // next move is up again, which is one choice in two. That makes three solutions and a chance
    // of 1/2 + 1/2 * 1/2 = 0.75.
    EXPECT_THAT(lines[3],
                StartsWith("    2    2   2x3      6          3  0.750000         1.000      0       0"));
    EXPECT_THAT(lines[4], StartsWith("band 1 \"Strip\": levels 1-1, score "));
    EXPECT_THAT(lines[4], HasSubstr("unique 1 of 1, fewest-exits solves 1"));
    EXPECT_THAT(lines[5], StartsWith("band 2 \"Room\": levels 2-2, score "));
    // With two levels a rank correlation without ties is either 1 or -1, so this says that the
    // second level scores higher than the first.
    EXPECT_THAT(lines[6], StartsWith("pack: 2 levels in 2 bands, rank correlation of order and score 1.000"));

    // This is valid JSON with a number where the list of levels belongs, so it gets past the
    // parser and fails on the format.
    const auto broken = WriteTemp("broken.json", "{\"levels\": 3}");
    EXPECT_EQ(Tool({"stats", broken}).exitCode, 1);
}

TEST_F(LevelToolTest, SolvePrintsAPathThatCoversTheLevel) {
    const auto load = LoadLevelPack(m_pack);
    ASSERT_TRUE(load.Ok());
    // Level numbers on the command line count from 1, the loaded vector from 0. The first and the
    // last level cover both ends of that shift.
    for (const int number : {1, static_cast<int>(load.levels.size())}) {
        const auto& level = load.levels[static_cast<std::size_t>(number - 1)];
        const auto run = Tool({"solve", m_pack, "--level", std::to_string(number)});
        ASSERT_EQ(run.exitCode, 0) << run.output;
        const auto lines = Lines(run.output);
        // The path line, then the board drawn with step numbers, top row first.
        ASSERT_EQ(lines.size(), static_cast<std::size_t>(level.height) + 1);
        std::vector<Engine::Int2> path;
        std::istringstream cells(lines[0]);
        for (std::string cell; cells >> cell;) {
            Engine::Int2 p{-1, -1};
            ASSERT_EQ(std::sscanf(cell.c_str(), "%d,%d", &p.x, &p.y), 2) << cell;
            path.push_back(p);
        }
        // Any path that covers the level is accepted, so the test doesn't depend on which solution
        // the solver finds first.
        EXPECT_TRUE(PathCoversLevel(level, path)) << lines[0];
        const auto& start = level.start;
        std::istringstream row(lines[static_cast<std::size_t>(level.height - start.y)]);
        // Reading start.x + 1 tokens leaves the one for column start.x. This works only while each
        // cell before it, hole or not, prints exactly one token.
        std::string token;
        for (int x = 0; x <= start.x; ++x)
            row >> token;
        EXPECT_EQ(token, "1") << "the start cell is step 1";
    }
}

TEST_F(LevelToolTest, SolveOfALevelWithoutPathFails) {
    const auto path = WriteTemp(
        "cross.json", R"({"levels": [{"name": "x", "blockCount": 5, "rows": [".#.", "#S#", ".#."]}]})");
    const auto run = Tool({"solve", path, "--level", "1"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.output, path + ": level 1 \"x\": unsolvable: no path from the start covers every cell\n");
}

// One refused command line: the arguments after the program name and a text its output must
// contain. The expected exit code is 2 for each case.
struct UsageCase {
    std::vector<std::string> args;
    std::string message; // part of the output
};

TEST_F(LevelToolTest, UsageErrorsExitWithTwo) {
    const auto load = LoadLevelPack(m_pack);
    const auto last = std::to_string(load.levels.size());
    // The level numbers 0 and last + 1 lie just outside the valid range on either side. The 9x9
    // case gives no largest size, so the default 8x10 applies, and it is refused for its width
    // alone, since 9 is below 10 in height.
    const std::vector<UsageCase> cases{
        {{}, "A subcommand is required"},
        {{"bogus"}, "bogus"},
        {{"verify"}, "file is required"},
        {{"stats"}, "file is required"},
        {{"solve", m_pack}, "--level is required"},
        {{"solve", m_pack, "--level", "0"},
         "solve: --level 0 is out of range: " + m_pack + " has levels 1 to " + last},
        {{"solve", m_pack, "--level", std::to_string(load.levels.size() + 1)}, "is out of range"},
        {{"generate"}, "--out is required"},
        {{"generate", "-o", TempPath("x.json"), "--max-size", "8by10"}, "expected WIDTHxHEIGHT, e.g. 8x10"},
        {{"generate", "-o", TempPath("x.json"), "--min-size", "9x9"},
         "generate: the smallest size 9x9 is larger than the largest size 8x10"},
        {{"generate", "-o", TempPath("x.json"), "--count", "0"},
         "generate: count must be at least 1 (got 0)"},
        {{"generate", "-o", TempPath("x.json"), "--count", "many"}, "count"},
    };
    for (const auto& c : cases) {
        std::string shown;
        for (const auto& arg : c.args)
            shown += arg + " ";
        const auto run = Tool(c.args);
        EXPECT_EQ(run.exitCode, 2) << shown << "\n" << run.output;
        EXPECT_THAT(run.output, HasSubstr(c.message)) << shown;
    }
    // The generate cases that name an output share this one path, so a single look after the loop
    // covers them all.
    std::ifstream notWritten(TempPath("x.json"));
    EXPECT_FALSE(notWritten.good()) << "a refused generate wrote a file";
}

TEST_F(LevelToolTest, HelpExitsWithZero) {
    const auto run = Tool({"--help"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_THAT(run.output, HasSubstr("verify"));
    EXPECT_THAT(run.output, HasSubstr("generate"));
    EXPECT_THAT(run.output, HasSubstr("solve"));
    EXPECT_THAT(run.output, HasSubstr("stats"));
}

} // namespace
} // namespace Tolvane
