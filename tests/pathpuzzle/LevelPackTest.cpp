/*
 * Checks the level pack format in both directions: JSON text to levels, start cells and bands, and
 * levels back to text or to a file. Most tests wrap a JSON fragment in a helper, parse it under an
 * invented file name and compare the loaded levels or the exact error messages, which begin with
 * that name. Faults are collected in a list, so one pack can yield several messages, and their
 * order matters to the comparisons. Broken packs run as a table through one parameterised test,
 * while the file tests write real files to the test temp directory.
 */
#include "pathpuzzle/LevelPack.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

namespace Tolvane {
namespace {

using ::testing::ElementsAre;
using ::testing::StartsWith;

// A pack file text around the given level entries.
std::string Pack(const std::string& levels) {
    // The entries are pasted in as they stand, so several levels need their own commas, and a
    // fault case can pass something that is not an object, such as 7.
    return "{\"levels\": [" + levels + "]}";
}

// A JSON array of `count` copies of `row`.
std::string Rows(int count, const std::string& row) {
    // Rows(2, "S#") gives ["S#", "S#"] and a count of 0 gives []. The row is not escaped, so it
    // must not contain quotes or backslashes.
    std::string text = "[";
    for (int i = 0; i < count; ++i)
        text += (i == 0 ? "\"" : ", \"") + row + "\"";
    return text + "]";
}

TEST(LevelPackTest, TopTextRowBecomesTheLastMapRow) {
    // Not symmetric in either direction, so a flipped or transposed map shows.
    const auto load =
        ParseLevelPack(Pack(R"({"name": "a", "blockCount": 4, "rows": ["S#.", "#.#"]})"), "pack.json");
    ASSERT_TRUE(load.Ok()) << load.errors.front();
    ASSERT_EQ(load.levels.size(), 1u);
    const auto& level = load.levels[0];
    EXPECT_EQ(level.name, "a");
    EXPECT_EQ(level.width, 3);
    EXPECT_EQ(level.height, 2);
    EXPECT_EQ(level.blockCount, 4);
    // Entry x + y * width, row 0 (the bottom text row "#.#") first.
    EXPECT_THAT(level.map, ElementsAre(1, 0, 1, 1, 1, 0));
    // The S stands in the upper of two text rows, which is map row 1. It is also a cell: entry 0 +
    // 1 * 3 of the map is 1, and the block count of 4 is made up of the S and three '#'.
    EXPECT_EQ(level.start, Engine::Int2(0, 1));
    // Numbers are one-based positions in the file, kept in parallel with the loaded levels.
    EXPECT_THAT(load.numbers, ElementsAre(1));
}

TEST(LevelPackTest, FormattedPackLoadsBackUnchanged) {
    GameBoardDefinition level;
    // The quotes in the name have to be escaped when written, or they would end the JSON string
    // early and the pack would not parse.
    level.name = "tall \"one\"";
    level.width = 2;
    level.height = 3;
    level.map = {1, 1, 0, 1, 1, 1}; // rows bottom-up: "##", ".#", "##"
    level.start = {1, 1};
    level.blockCount = 5;
    EXPECT_THAT(LevelRows(level), ElementsAre("##", ".S", "##"));

    // Writing the same level twice also covers the separator between entries and shows that two
    // levels may share a name.
    const auto load = ParseLevelPack(FormatLevelPack({level, level}), "pack.json");
    ASSERT_TRUE(load.Ok()) << load.errors.front();
    ASSERT_EQ(load.levels.size(), 2u);
    for (const auto& back : load.levels) {
        EXPECT_EQ(back.name, level.name);
        EXPECT_EQ(back.width, level.width);
        EXPECT_EQ(back.height, level.height);
        EXPECT_EQ(back.map, level.map);
        EXPECT_EQ(back.start, level.start);
        EXPECT_EQ(back.blockCount, level.blockCount);
    }
}

TEST(LevelPackTest, NameIsOptional) {
    const auto load = ParseLevelPack(
        Pack(R"({"blockCount": 2, "rows": ["S#"]}, {"blockCount": 2, "rows": ["#S"]})"), "pack.json");
    ASSERT_TRUE(load.Ok()) << load.errors.front();
    // A level without a name takes its one-based position as text, so the second entry becomes
    // "2".
    EXPECT_EQ(load.levels[1].name, "2");
}

// One faulty pack: a label for the case, the whole pack text, and the complete list of messages in
// the order the loader gives them.
struct BrokenPack {
    const char* what;
    std::string text;
    std::vector<std::string> errors;
};
// GoogleTest finds this by argument-dependent lookup and prints the label for a case. Without it a
// failure would show the raw bytes of the struct.
void PrintTo(const BrokenPack& c, std::ostream* os) {
    *os << c.what;
}

class LevelPackFaultTest : public ::testing::TestWithParam<BrokenPack> {};

TEST_P(LevelPackFaultTest, NamesFileLevelAndFault) {
    const auto load = ParseLevelPack(GetParam().text, "pack.json");
    // Whole lists are compared, so an extra, missing or reordered message fails the case too.
    EXPECT_EQ(load.errors, GetParam().errors);
    // No case in the table has a sound level beside the faulty one, so nothing may be left to
    // load.
    EXPECT_TRUE(load.levels.empty());
}

// The prefix for messages about a first level whose name "x" could be read. Cases with a missing,
// mistyped or overlong name spell out a shorter prefix, because the loader then gives the number
// alone.
const std::string kLevel = "pack.json: level 1 \"x\": ";

// Some cases pin down how far checking goes on after a fault. A row reports its first bad
// character and no more, but can be ragged as well, so "#o\tO" gives two messages. Faulty sizes
// end the checks of that level: 21 rows of "S" are not also reported for their 21 starts. A key
// given twice is reported and the later value is then used, so blockCount 3 meets 2 cells. A
// number too large for a double fails the whole parse, even under an unknown key.
INSTANTIATE_TEST_SUITE_P(
    Faults, LevelPackFaultTest,
    ::testing::Values(
        BrokenPack{"not an object", "[1, 2]", {"pack.json: expected an object with a \"levels\" array"}},
        BrokenPack{"no levels", "{\"levels\": []}", {"pack.json: the \"levels\" array is empty"}},
        BrokenPack{"unknown top key",
                   "{\"level\": [], \"levels\": []}",
                   {"pack.json: unknown key \"level\", expected only \"levels\" and \"bands\"",
                    "pack.json: the \"levels\" array is empty"}},
        BrokenPack{"level not an object",
                   Pack("7"),
                   {"pack.json: level 1: expected an object with \"rows\" and \"blockCount\""}},
        BrokenPack{"missing fields",
                   Pack("{}"),
                   {"pack.json: level 1: missing \"blockCount\"", "pack.json: level 1: missing \"rows\""}},
        BrokenPack{"bad field types",
                   Pack(R"({"name": 3, "blockCount": "2", "rows": "S#"})"),
                   {"pack.json: level 1: \"name\" must be a string",
                    "pack.json: level 1: \"blockCount\" must be an integer",
                    "pack.json: level 1: \"rows\" must be an array of strings"}},
        BrokenPack{"unknown level key",
                   Pack(R"({"name": "x", "blockcount": 2, "blockCount": 2, "rows": ["S#"]})"),
                   {kLevel + "unknown key \"blockcount\", expected \"name\", \"blockCount\" and \"rows\""}},
        BrokenPack{"no rows",
                   Pack(R"({"name": "x", "blockCount": 0, "rows": []})"),
                   {kLevel + "bad size: \"rows\" is empty"}},
        BrokenPack{"too many rows",
                   Pack(R"({"name": "x", "blockCount": 21, "rows": )" + Rows(21, "S") + "}"),
                   {kLevel + "bad size: 21 rows, at most 20 allowed"}},
        BrokenPack{"too wide",
                   Pack(R"({"name": "x", "blockCount": 21, "rows": ["S####################"]})"),
                   {kLevel + "bad size: rows[0] is 21 cells wide, at most 20 allowed"}},
        BrokenPack{"empty row",
                   Pack(R"({"name": "x", "blockCount": 4, "rows": ["S#", "", "##"]})"),
                   {kLevel + "bad size: rows[1] is empty"}},
        BrokenPack{"ragged rows",
                   Pack(R"({"name": "x", "blockCount": 5, "rows": ["S##", "##"]})"),
                   {kLevel + "ragged rows: rows[1] has 2 characters, rows[0] has 3"}},
        BrokenPack{
            "unknown characters, one message per row",
            Pack(R"({"name": "x", "blockCount": 4, "rows": ["S#x", "#o\tO"]})"),
            {kLevel + "unknown character: rows[0][2] is 'x', expected '#' (cell), '.' (hole) or 'S' (start)",
             kLevel + "ragged rows: rows[1] has 4 characters, rows[0] has 3",
             kLevel +
                 "unknown character: rows[1][1] is 'o', expected '#' (cell), '.' (hole) or 'S' (start)"}},
        BrokenPack{
            "control character",
            Pack(R"({"name": "x", "blockCount": 2, "rows": ["S\u0001"]})"),
            {kLevel +
             "unknown character: rows[0][1] is byte 0x01, expected '#' (cell), '.' (hole) or 'S' (start)"}},
        BrokenPack{"no start",
                   Pack(R"({"name": "x", "blockCount": 4, "rows": ["##", "##"]})"),
                   {kLevel + "no start: no row has an 'S' (start cell)"}},
        BrokenPack{"several starts",
                   Pack(R"({"name": "x", "blockCount": 4, "rows": ["S#", "SS"]})"),
                   {kLevel + "3 start cells ('S' at rows[0][0], rows[1][0] and rows[1][1]), expected one"}},
        BrokenPack{"blockCount mismatch",
                   Pack(R"({"name": "x", "blockCount": 4, "rows": ["S#", "#."]})"),
                   {kLevel + "blockCount mismatch: blockCount is 4 but the rows have 3 cells"}},
        BrokenPack{"a single cell cannot be completed",
                   Pack(R"({"name": "x", "blockCount": 1, "rows": ["S."]})"),
                   {kLevel + "only 1 cell, a level needs at least 2"}},
        BrokenPack{"number beyond a double",
                   Pack(R"({"blockCount": 1e999, "rows": ["S#"]})"),
                   {"pack.json: not valid JSON: number overflow parsing '1e999' at levels[0].blockCount"}},
        BrokenPack{"unknown key with a number beyond a double",
                   Pack(R"({"blockCount": 2, "rows": ["S#"], "x": -1e400})"),
                   {"pack.json: not valid JSON: number overflow parsing '-1e400' at levels[0].x"}},
        BrokenPack{"key given twice",
                   Pack(R"({"name": "x", "blockCount": 2, "rows": ["S#"], "blockCount": 3})"),
                   {"pack.json: key \"blockCount\" is given twice in levels[0], expected each key once",
                    kLevel + "blockCount mismatch: blockCount is 3 but the rows have 2 cells"}},
        BrokenPack{
            "name too long for any screen",
            Pack(R"({"name": ")" + std::string(100000, 'n') + R"(", "blockCount": 2, "rows": ["S#"]})"),
            {"pack.json: level 1: \"name\" is 100000 characters long, at most 64 allowed"}}),
    [](const auto& info) {
        // GoogleTest accepts letters, digits and underscores in a test name, so "no levels"
        // becomes "no_levels". Two labels that differ only in punctuation would collide. The cast
        // is needed because isalnum is undefined for negative char values.
        std::string name;
        for (const char c : std::string(info.param.what))
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

TEST(LevelPackTest, BadJsonNamesTheFileAndThePlace) {
    const auto load = ParseLevelPack("{\"levels\": [", "pack.json");
    ASSERT_EQ(load.errors.size(), 1u);
    // The text is 12 characters long, so the parser runs out of input at column 13. Only the start
    // is compared, since the rest is the wording of the JSON library.
    EXPECT_THAT(load.errors[0], StartsWith("pack.json: not valid JSON: parse error at line 1, column 13: "));
}

TEST(LevelPackTest, FaultyLevelIsNamedByNumberAndTheRestStillLoads) {
    const auto load = ParseLevelPack(Pack(R"({"name": "one", "blockCount": 2, "rows": ["S#"]},
                                              {"name": "two", "blockCount": 3, "rows": ["S#"]},
                                              {"name": "three", "blockCount": 2, "rows": ["#S"]})"),
                                     "dir/pack.json");
    EXPECT_THAT(load.errors, ElementsAre("dir/pack.json: level 2 \"two\": blockCount mismatch: blockCount is "
                                         "3 but the rows have 2 cells"));
    ASSERT_EQ(load.levels.size(), 2u);
    EXPECT_EQ(load.levels[1].name, "three");
    // The second level is dropped but the third keeps its number 3. Index 1 in the loaded list
    // therefore still leads back to the right entry in the file.
    EXPECT_THAT(load.numbers, ElementsAre(1, 3));
}

class LevelPackFileTest : public ::testing::Test {
protected:
    // The name of the running test is part of the path, so tests that use the same leaf name do
    // not touch each other's files.
    std::string Path(const std::string& leaf) const {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        return ::testing::TempDir() + "levelpack_" + info->name() + "_" + leaf;
    }
};

TEST_F(LevelPackFileTest, MissingFileIsOneClearError) {
    const auto path = Path("missing.json");
    // A file left over from an earlier run would make the load fail differently or not at all. The
    // result is ignored because the file is normally absent.
    std::remove(path.c_str());
    const auto load = LoadLevelPack(path);
    EXPECT_THAT(load.errors, ElementsAre(path + ": cannot read the file: No such file or directory"));
}

TEST_F(LevelPackFileTest, SavedPackLoadsBack) {
    GameBoardDefinition level;
    level.name = "001";
    level.width = 2;
    level.height = 2;
    // Bottom row first: two cells, then one cell and a hole. With the start at (0, 1) the text
    // rows are "S." and "##", so a flipped map would not compare equal.
    level.map = {1, 1, 1, 0};
    level.start = {0, 1};
    level.blockCount = 3;
    const auto path = Path("pack.json");
    std::string error;
    ASSERT_TRUE(SaveLevelPack(path, {level}, error)) << error;
    const auto load = LoadLevelPack(path);
    ASSERT_TRUE(load.Ok()) << load.errors.front();
    EXPECT_EQ(load.levels[0].map, level.map);
    EXPECT_EQ(load.levels[0].start, level.start);
    // Opening for reading succeeds only if the file exists, so a good stream here would mean that
    // the save had not renamed or removed its temporary file.
    std::ifstream temp(path + ".tmp");
    EXPECT_FALSE(temp.good()) << "the temporary file is left behind";
}

TEST_F(LevelPackFileTest, SaveIntoMissingDirectoryFailsAndSaysWhere) {
    const auto path = Path("no-such-dir/pack.json");
    std::string error;
    EXPECT_FALSE(SaveLevelPack(path, {}, error));
    // The message names the path the caller asked for, not the one with ".tmp" added.
    EXPECT_EQ(error, path + ": cannot write the file: No such file or directory");
}

// Three two-cell levels with the given "bands" value in front.
std::string BandedPack(const std::string& bands) {
    // The value is pasted in unchecked, so a case can pass a plain object or a list with a stray
    // number. The three levels are sound in themselves, which leaves the bands as the source of
    // any message.
    return "{\"bands\": " + bands +
           R"(, "levels": [{"blockCount": 2, "rows": ["S#"]}, {"blockCount": 2, "rows": ["#S"]},)"
           R"( {"blockCount": 2, "rows": ["S", "#"]}]})";
}

TEST(LevelBandTest, BandsTakeTheLevelsInOrderAndRoundTrip) {
    const auto load = ParseLevelPack(
        BandedPack(R"([{"name": "Easy", "levels": 2}, {"name": "Hard", "levels": 1}])"), "pack.json");
    ASSERT_TRUE(load.Ok()) << load.errors.front();
    ASSERT_EQ(load.bands.size(), 2u);
    EXPECT_EQ(load.bands[1].name, "Hard");
    // A band stores no start in the file. It follows from the counts before it: Easy takes indices
    // 0 and 1, so Hard begins at 2.
    EXPECT_EQ(load.bands[1].first, 2);
    EXPECT_EQ(load.bands[1].count, 1);
    // Which band each level index falls in; -1 and 3 are outside the pack.
    const std::vector<std::pair<int, int>> expected{{-1, 0}, {0, 1}, {1, 1}, {2, 2}, {3, 0}};
    // Band numbers are one-based, with 0 for an index that no band holds. BandOfLevel has to
    // return null for exactly those indices.
    for (const auto& [index, number] : expected) {
        EXPECT_EQ(BandNumberOfLevel(load.bands, index), number) << index;
        EXPECT_EQ(BandOfLevel(load.bands, index) != nullptr, number != 0) << index;
    }

    // The bands are written as name and count, so this second parse has to work out their
    // positions again from the order.
    const auto again = ParseLevelPack(FormatLevelPack(load.levels, load.bands), "again.json");
    ASSERT_TRUE(again.Ok()) << again.errors.front();
    ASSERT_EQ(again.bands.size(), 2u);
    EXPECT_EQ(again.bands[0].name, "Easy");
    EXPECT_EQ(again.bands[0].count, 2);
    EXPECT_TRUE(ParseLevelPack(Pack(R"({"blockCount": 2, "rows": ["S#"]})"), "p.json").bands.empty())
        << "bands are optional";
}

TEST(LevelBandTest, FaultsNameTheBand) {
    // The band counts must add up to the number of levels, neither fewer nor more. That total is
    // not reported when a band is itself faulty: counts 1 and 0 do not make 3, yet the sole
    // message is about band 2.
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases{
        {R"([{"name": "Easy", "levels": 2}])", {"pack.json: the bands hold 2 levels but the file has 3"}},
        {R"([{"name": "Easy", "levels": 4}])", {"pack.json: the bands hold 4 levels but the file has 3"}},
        {R"({"name": "Easy"})", {"pack.json: \"bands\" must be a list of {\"name\", \"levels\"} objects"}},
        {R"([{"name": "", "levels": 3}])", {"pack.json: band 1: \"name\" must be a non-empty string"}},
        {R"([{"name": "A", "levels": 3, "level": 1}])",
         {"pack.json: band 1 \"A\": unknown key \"level\", expected \"name\" and \"levels\""}},
        {R"([{"name": "A", "levels": 1}, {"name": "B", "levels": 0}])",
         {"pack.json: band 2 \"B\": \"levels\" must be a whole number of 1 or more"}},
        {R"([{"name": "A", "levels": 3}, 5])",
         {"pack.json: band 2: expected an object with \"name\" and \"levels\""}},
    };
    for (const auto& [bands, errors] : cases) {
        const auto load = ParseLevelPack(BandedPack(bands), "pack.json");
        EXPECT_EQ(load.errors, errors) << bands;
        // A band fault differs from a level fault here: it is reported, but it does not remove
        // levels from the result.
        EXPECT_EQ(load.levels.size(), 3u) << "the levels themselves are sound";
    }
}

} // namespace
} // namespace Tolvane
