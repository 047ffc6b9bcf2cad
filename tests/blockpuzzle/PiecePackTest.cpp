/*
 * Checks ParsePiecePack and LoadPiecePack, which turn JSON text into piece definitions, game modes
 * and lists of errors and warnings. Small string builders nest into each other to make packs that
 * are sound apart from the entry under test, so an expected error list can be compared whole.
 * Tests of good packs inspect the resulting structures and the pointers between modes and pieces.
 * Faulty packs are rows of a table, grouped by file, piece and mode faults, and run through one
 * parameterised body. The last tests go through real files in the temp directory, to cover reading
 * and the path in the messages.
 */
#include "blockpuzzle/PiecePack.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <fstream>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace Tolvane {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::StartsWith;

// A pack file text around the given piece and mode entries.
std::string Pack(const std::string& pieces, const std::string& modes) {
    // The arguments are pasted in as they are, so several entries must already be joined by
    // commas. An empty string gives an empty array, which the "no pieces" and "no modes" cases
    // rely on.
    return "{\"pieces\": [" + pieces + "], \"modes\": [" + modes + "]}";
}

// A sound single-block piece called `name`.
std::string Piece(const std::string& name) {
    // The score matches the single '#', so this piece raises no score warning. The name goes in
    // unescaped and must not contain quotes or backslashes.
    return R"({"name": ")" + name + R"(", "score": 1, "colors": ["#ffffff"], "rows": ["#"]})";
}

// A sound mode called `name` with leaderboard `id`, dealing `pieces` (a JSON array text).
std::string Mode(const std::string& name, const std::string& id, const std::string& pieces = R"(["p"])") {
    // The name doubles as displayName, so two modes built with the same name clash twice and give
    // two messages, as the "duplicate name" case among the mode faults expects.
    return R"({"name": ")" + name + R"(", "displayName": ")" + name +
           R"(", "gameBoardSize": [10, 10], "profile": {"androidLeaderboardId": ")" + id +
           R"("}, "gamePieceDefinitions": )" + pieces + "}";
}

// One mode dealing "p", around the given piece entries.
std::string PiecesOnly(const std::string& pieces) {
    // The mode deals "p", so the piece entries need one of that name, or the mode adds an
    // unknown-piece error of its own. A faulty piece that is still readable as "p" is enough to
    // keep the mode quiet.
    return Pack(pieces, Mode("m", "lb"));
}

// The piece "p", around the given mode entries.
std::string ModesOnly(const std::string& modes) {
    // "p" is the only piece here, so a mode that names anything else in gamePieceDefinitions gets
    // an unknown-piece error.
    return Pack(Piece("p"), modes);
}

// A JSON array of `count` copies of `row`.
std::string Rows(int count, const std::string& row) {
    std::string text = "[";
    // Only the first row goes without a leading comma: two copies of # become ["#", "#"]. A count
    // of 0 would give the empty array [].
    for (int i = 0; i < count; ++i)
        text += (i == 0 ? "\"" : ", \"") + row + "\"";
    return text + "]";
}

// The happy path end to end: every field of two pieces and one mode is given a value that differs
// from its neighbours, so swapped fields would show up.
TEST(PiecePackTest, RowsColoursAndModesLoadIntoTheGameTypes) {
    // Not symmetric in either direction, so a flipped or transposed map shows; the gap is inside.
    const auto pack = ParsePiecePack(
        Pack(R"({"name": "tee", "score": 4, "colors": ["#ff8000", "#FF800080"], "rows": [".#.", "###"]},
                {"name": "gap", "score": 5, "colors": ["#000000"], "rows": ["#.#", "###"]})",
             R"({"name": "classic", "displayName": "Classic", "description": "All of them.",
                 "gameBoardSize": [8, 9],
                 "profile": {"androidLeaderboardId": "lb.classic", "iosLeaderboardId": "ios.classic"},
                 "gamePieceDefinitions": ["gap", "tee", "gap"]})"),
        "pack.json");
    // Stops here on failure, because the checks below index into pieces and modes. The message
    // after << is evaluated only when the assertion fails, so front() is not called on an empty
    // list.
    ASSERT_TRUE(pack.Ok()) << pack.errors.front();
    EXPECT_THAT(pack.warnings, IsEmpty());
    ASSERT_EQ(pack.pieces.size(), 2u);

    // Pieces keep the order of the file, so "tee" is entry 0 although the mode below names "gap"
    // first.
    const auto& tee = pack.pieces[0];
    EXPECT_EQ(tee.name, "tee");
    EXPECT_EQ(tee.width, 3);
    EXPECT_EQ(tee.height, 2);
    EXPECT_EQ(tee.score, 4);
    // Entry x + y * width, row 0 (the bottom text row "###") first.
    EXPECT_THAT(tee.map, ElementsAre(1, 1, 1, 0, 1, 0));
    // Cell (0, 1) is entry 0 + 1 * 3 = 3 of the map, the left '.' of the top text row ".#.". With
    // the rows the wrong way up it would be a '#' of "###".
    EXPECT_FALSE(tee.HasBlock(0, 1));
    ASSERT_EQ(tee.colors.size(), 2u);
    // Six digits leave alpha at 1. The green byte 80 is hexadecimal for 128, hence 128 / 255 and
    // not exactly one half.
    EXPECT_EQ(tee.colors[0], Engine::Rgba(1.0f, 128.0f / 255.0f, 0.0f, 1.0f));
    // The last two of eight digits are the alpha. This colour is written in capitals and the first
    // in small letters, so both spellings must be accepted.
    EXPECT_EQ(tee.colors[1], Engine::Rgba(1.0f, 128.0f / 255.0f, 0.0f, 128.0f / 255.0f));

    ASSERT_EQ(pack.modes.size(), 1u);
    const auto& mode = pack.modes[0];
    EXPECT_EQ(mode.name, "classic");
    EXPECT_EQ(mode.displayName, "Classic");
    EXPECT_EQ(mode.description, "All of them.");
    EXPECT_EQ(mode.gameBoardSize, Engine::Int2(8, 9));
    EXPECT_EQ(mode.timeLimit, 0.0f) << "without a limit the game ends only when no piece fits";
    // LeaderboardId() has to pick the Android id even though the profile also holds an iOS one.
    EXPECT_EQ(mode.profile.LeaderboardId(), "lb.classic");
    EXPECT_EQ(mode.profile.iosLeaderboardId, "ios.classic");
    // An optional id that the pack leaves out stays an empty string and causes neither an error
    // nor a warning.
    EXPECT_EQ(mode.profile.tvosLeaderboardId, "");
    // The pack's own definitions, in the mode's order; a repeated name deals that piece twice.
    EXPECT_THAT(mode.gamePieceDefinitions, ElementsAre(&pack.pieces[1], &pack.pieces[0], &pack.pieces[1]));
    EXPECT_EQ(pack.FindPiece("gap"), &pack.pieces[1]);
    // Lookup is case-sensitive, and an unknown name gives null instead of an error.
    EXPECT_EQ(pack.FindPiece("Gap"), nullptr);
    // The address is compared, not the contents: lookups must hand out the pack's own mode, not a
    // copy.
    EXPECT_EQ(pack.FindMode("classic"), &mode);
    EXPECT_THAT(pack.ModeList(), ElementsAre(&mode));
}

TEST(PiecePackTest, ATimedModeCarriesItsLimitInSeconds) {
    // One limit is written as a fraction and one as an integer, so both JSON number forms must be
    // accepted. 45.5 is exact in a float, which lets the check below compare without a tolerance.
    const auto pack = ParsePiecePack(ModesOnly(R"({"name": "blitz", "displayName": "Blitz", "timeLimit": 45.5,
        "gameBoardSize": [10, 10], "profile": {"androidLeaderboardId": "lb"}, "gamePieceDefinitions": ["p"]},
        {"name": "hour", "displayName": "Hour", "timeLimit": 3600,
        "gameBoardSize": [10, 10], "profile": {"androidLeaderboardId": "lb.hour"}, "gamePieceDefinitions": ["p"]})"),
                                     "pack.json");
    ASSERT_TRUE(pack.Ok()) << pack.errors.front();
    ASSERT_EQ(pack.modes.size(), 2u);
    EXPECT_EQ(pack.modes[0].timeLimit, 45.5f);
    // 3600 is the inclusive upper bound; the fault table has 3600.5 as the value just beyond it.
    EXPECT_EQ(pack.modes[1].timeLimit, 3600.0f) << "the longest limit is allowed";
}

// Modes refer to pieces by address, and callers keep addresses of modes. Both must survive a move
// of the whole pack and later additions to its pieces.
TEST(PiecePackTest, PointersStayValidWhenThePackMovesAndGrows) {
    std::string pieces, modes;
    for (int i = 0; i < 40; ++i) {
        pieces += (i == 0 ? "" : ", ") + Piece("p" + std::to_string(i));
        // Each mode gets its own name and leaderboard id, since repeating either is an error, and
        // mode i deals just piece i so that a mixed-up pointer is noticed.
        modes += (i == 0 ? "" : ", ") +
                 Mode("m" + std::to_string(i), "lb" + std::to_string(i), "[\"p" + std::to_string(i) + "\"]");
    }
    auto parsed = ParsePiecePack(Pack(pieces, modes), "pack.json");
    ASSERT_TRUE(parsed.Ok()) << parsed.errors.front();
    // Taken before the move on purpose: these are the addresses that have to stay good afterwards.
    const auto list = parsed.ModeList();

    PiecePack pack = std::move(parsed);
    // Enough additions that storage which relocates its elements on growth, as a plain vector
    // does, would leave the modes pointing at freed pieces.
    for (int i = 0; i < 100; ++i)
        pack.pieces.emplace_back();
    // Compares addresses element by element, and stops the test before the loop reads through old
    // pointers if they no longer match the pack.
    ASSERT_EQ(pack.ModeList(), list);
    for (int i = 0; i < 40; ++i) {
        EXPECT_EQ(list[static_cast<std::size_t>(i)]->name, "m" + std::to_string(i));
        // The mode is reached through the old list and the piece through a fresh lookup, so this
        // ties the pointer stored at parse time to where the piece lives now.
        EXPECT_THAT(list[static_cast<std::size_t>(i)]->gamePieceDefinitions,
                    ElementsAre(pack.FindPiece("p" + std::to_string(i))));
    }
}

// The rows "##" and "#." hold 3 blocks against a score of 7. The pack stays usable and keeps the
// score as written, not the block count.
TEST(PiecePackTest, ScoreOtherThanTheBlockCountIsOnlyAWarning) {
    const auto pack = ParsePiecePack(
        PiecesOnly(R"({"name": "p", "score": 7, "colors": ["#ffffff"], "rows": ["##", "#."]})"), "pack.json");
    // EXPECT and not ASSERT, since the warning and the loaded piece are worth reporting even if
    // this fails.
    EXPECT_TRUE(pack.Ok());
    EXPECT_THAT(
        pack.warnings,
        ElementsAre("pack.json: piece 1 \"p\": score mismatch: score is 7 but the rows have 3 blocks"));
    ASSERT_EQ(pack.pieces.size(), 1u);
    EXPECT_EQ(pack.pieces[0].score, 7);
    EXPECT_EQ(pack.modes.size(), 1u);
}

// A fault is contained: it removes the piece and each mode that needs it, while unrelated entries
// load. "uses-bad" also deals the good "p", yet one bad piece is enough to drop it.
TEST(PiecePackTest, ModeOfAFaultyPieceIsLeftOutAndTheRestStillLoads) {
    // The file name carries a directory here to show that messages repeat the name as passed, not
    // just its last part.
    const auto pack = ParsePiecePack(
        Pack(Piece("p") + R"(, {"name": "bad", "score": 1, "colors": ["#ffffff"], "rows": ["x"]})",
             Mode("good", "lb1") + ", " + Mode("uses-bad", "lb2", R"(["p", "bad"])")),
        "dir/pack.json");
    // The piece's message tells why; the mode that deals it gets none of its own.
    EXPECT_THAT(pack.errors, ElementsAre("dir/pack.json: piece 2 \"bad\": unknown character: rows[0][0] is "
                                         "'x', expected '#' (block) or '.' (empty)"));
    // Entry 2 of the file is missing from the result, so positions in pieces need not match the
    // entry numbers used in messages once something is faulty.
    ASSERT_EQ(pack.pieces.size(), 1u);
    ASSERT_EQ(pack.modes.size(), 1u);
    EXPECT_EQ(pack.modes[0].name, "good");
}

// One row of the fault tables: a pack text and the complete list of errors it must give, in order.
struct BrokenPack {
    // Also the source of the test's name, so it must be unique within its suite after CaseName has
    // replaced the punctuation. The same text may appear in different suites, as "missing fields"
    // does.
    const char* what;
    std::string text;
    std::vector<std::string> errors;
};
// GoogleTest finds this by argument-dependent lookup and uses it to print the parameter. Without
// it, the struct would be shown as raw bytes in failures and test listings.
void PrintTo(const BrokenPack& c, std::ostream* os) {
    *os << c.what;
}

// Adds nothing to the parameter; it exists so that the three suites below share one test body.
class PiecePackFaultTest : public ::testing::TestWithParam<BrokenPack> {};

// Runs once for each table row, so a new fault needs a new row and no new code.
TEST_P(PiecePackFaultTest, NamesFileEntryAndFault) {
    const auto pack = ParsePiecePack(GetParam().text, "pack.json");
    // Whole vectors are compared, so an extra, missing or reordered message fails as much as a
    // wrong word does.
    EXPECT_EQ(pack.errors, GetParam().errors);
    // A faulty piece must not also earn a score warning: the "too many rows" case has 11 blocks
    // with score 1 and still expects none.
    EXPECT_THAT(pack.warnings, IsEmpty());
}

// Test names from the case descriptions.
std::string CaseName(const ::testing::TestParamInfo<BrokenPack>& info) {
    std::string name;
    // GoogleTest accepts only letters, digits and underscores in these names: "bad colours, each
    // named" becomes "bad_colours__each_named". The cast is needed because isalnum is undefined
    // for negative char values.
    for (const char c : std::string(info.param.what))
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

// Start of a message about the first piece once its name is known; a piece without a usable name
// is reported as "piece 1:" alone. Entries count from 1, while indices such as rows[0] count from
// 0.
const std::string kPiece = "pack.json: piece 1 \"p\": ";
// The same for modes. Mode cases whose name is missing or is not "m" spell their prefix out
// instead.
const std::string kMode = "pack.json: mode 1 \"m\": ";
const std::string kChars = ", expected '#' (block) or '.' (empty)";
// Follows either "rows[n]" or "column n", so the one text serves all four edges.
const std::string kBorder = " has no '#' (block); remove it, it keeps the piece off the board's edge";

// A piece "p" with score 1, one colour and the given rows (a JSON array text).
std::string Shape(const std::string& rows, int score = 1) {
    // Keep the opening of this text as it is: the case with the overlong name replaces the
    // character at index 10, which is the p in {"name": "p".
    return R"({"name": "p", "score": )" + std::to_string(score) + R"(, "colors": ["#ffffff"], "rows": )" +
           rows + "}";
}

// Faults of the file as a whole, each giving a single message without an entry number. In "no
// pieces" the mode still deals "p", which does not exist, but the empty array is the only thing
// reported. An unknown top-level key is an error even when both arrays are sound.
INSTANTIATE_TEST_SUITE_P(
    FileFaults, PiecePackFaultTest,
    ::testing::Values(
        BrokenPack{"not an object",
                   "[1, 2]",
                   {"pack.json: expected an object with \"pieces\" and \"modes\" arrays"}},
        BrokenPack{"no modes array",
                   "{\"pieces\": [" + Piece("p") + "]}",
                   {"pack.json: expected an object with \"pieces\" and \"modes\" arrays"}},
        BrokenPack{"no pieces", Pack("", Mode("m", "lb")), {"pack.json: the \"pieces\" array is empty"}},
        BrokenPack{"no modes", Pack(Piece("p"), ""), {"pack.json: the \"modes\" array is empty"}},
        BrokenPack{"unknown top key",
                   "{\"piece\": 1, \"pieces\": [" + Piece("p") + "], \"modes\": [" + Mode("m", "lb") + "]}",
                   {"pack.json: unknown key \"piece\", expected only \"pieces\" and \"modes\""}}),
    CaseName);

// Cases that spoil the first piece's name or type add a sound "p" after it, to keep the mode from
// complaining; the 65-character name has none, hence its second message. Some checks go on after a
// fault: "#Sx" followed by a four-character row gives three messages, but only the first bad
// character of each row is named. Row indices count from the top, as written. A number too large
// for a double and a repeated key are reported for the file, with a JSON path in place of the
// piece number.
INSTANTIATE_TEST_SUITE_P(
    PieceFaults, PiecePackFaultTest,
    ::testing::Values(
        BrokenPack{"score beyond the bound",
                   PiecesOnly(Shape(R"(["#"])", 2147483647)),
                   {kPiece + "\"score\" is 2147483647, at most 10000 allowed"}},
        BrokenPack{
            "unknown key with a number beyond a double",
            PiecesOnly(R"({"name": "p", "score": 1, "colors": ["#ffffff"], "rows": ["#"], "x": 1e400})"),
            {"pack.json: not valid JSON: number overflow parsing '1e400' at pieces[0].x"}},
        BrokenPack{
            "key given twice",
            PiecesOnly(R"({"name": "p", "score": 1, "score": 1, "colors": ["#ffffff"], "rows": ["#"]})"),
            {"pack.json: key \"score\" is given twice in pieces[0], expected each key once"}},
        BrokenPack{
            "name too long for any screen",
            PiecesOnly(Shape(R"(["#"])").replace(10, 1, std::string(65, 'p'))),
            {"pack.json: piece 1: \"name\" is 65 characters long, at most 64 allowed",
             "pack.json: mode 1 \"m\": unknown piece: gamePieceDefinitions[0] is \"p\", no piece has that "
             "name"}},
        BrokenPack{
            "piece not an object",
            PiecesOnly("7, " + Piece("p")),
            {"pack.json: piece 1: expected an object with \"name\", \"score\", \"colors\" and \"rows\""}},
        BrokenPack{"missing fields",
                   PiecesOnly("{}, " + Piece("p")),
                   {"pack.json: piece 1: missing \"name\"", "pack.json: piece 1: missing \"score\"",
                    "pack.json: piece 1: missing \"colors\"", "pack.json: piece 1: missing \"rows\""}},
        BrokenPack{
            "bad field types",
            PiecesOnly(R"({"name": 3, "score": "1", "colors": "#ffffff", "rows": "#"}, )" + Piece("p")),
            {"pack.json: piece 1: \"name\" must be a non-empty string",
             "pack.json: piece 1: \"score\" must be an integer",
             "pack.json: piece 1: \"colors\" must be an array of strings",
             "pack.json: piece 1: \"rows\" must be an array of strings"}},
        BrokenPack{
            "empty name",
            PiecesOnly(R"({"name": "", "score": 1, "colors": ["#ffffff"], "rows": ["#"]}, )" + Piece("p")),
            {"pack.json: piece 1: \"name\" must be a non-empty string"}},
        BrokenPack{
            "unknown piece key",
            PiecesOnly(R"({"name": "p", "score": 1, "colours": [], "colors": ["#ffffff"], "rows": ["#"]})"),
            {kPiece + "unknown key \"colours\", expected \"name\", \"score\", \"colors\" and \"rows\""}},
        BrokenPack{"negative score",
                   PiecesOnly(Shape("[\"#\"]", -1)),
                   {kPiece + "\"score\" is -1, a piece cannot take points away"}},
        BrokenPack{"no colours",
                   PiecesOnly(R"({"name": "p", "score": 1, "colors": [], "rows": ["#"]})"),
                   {kPiece + "\"colors\" is empty, a piece needs at least one colour"}},
        BrokenPack{
            "bad colours, each named",
            PiecesOnly(
                R"({"name": "p", "score": 1, "colors": ["#fff", "red", 5, "#12345g", "#11223344", "#AABBCC", "ffffff"], "rows": ["#"]})"),
            {kPiece + "bad colour: colors[0] is \"#fff\", expected \"#rrggbb\" or \"#rrggbbaa\"",
             kPiece + "bad colour: colors[1] is \"red\", expected \"#rrggbb\" or \"#rrggbbaa\"",
             kPiece + "bad colour: colors[2] is 5, expected \"#rrggbb\" or \"#rrggbbaa\"",
             kPiece + "bad colour: colors[3] is \"#12345g\", expected \"#rrggbb\" or \"#rrggbbaa\"",
             kPiece + "bad colour: colors[6] is \"ffffff\", expected \"#rrggbb\" or \"#rrggbbaa\""}},
        BrokenPack{"no rows", PiecesOnly(Shape("[]")), {kPiece + "bad size: \"rows\" is empty"}},
        BrokenPack{"too many rows",
                   PiecesOnly(Shape(Rows(11, "#"))),
                   {kPiece + "bad size: 11 rows, at most 10 allowed"}},
        BrokenPack{"too wide",
                   PiecesOnly(Shape(Rows(1, "###########"))),
                   {kPiece + "bad size: rows[0] is 11 cells wide, at most 10 allowed"}},
        BrokenPack{
            "empty row", PiecesOnly(Shape(R"(["##", "", "##"])")), {kPiece + "bad size: rows[1] is empty"}},
        BrokenPack{"ragged rows",
                   PiecesOnly(Shape(R"(["###", "##"])")),
                   {kPiece + "ragged rows: rows[1] has 2 characters, rows[0] has 3"}},
        BrokenPack{"unknown characters, one message per row",
                   PiecesOnly(Shape(R"(["#Sx", "#o\tO"])")),
                   {kPiece + "unknown character: rows[0][1] is 'S'" + kChars,
                    kPiece + "ragged rows: rows[1] has 4 characters, rows[0] has 3",
                    kPiece + "unknown character: rows[1][1] is 'o'" + kChars}},
        BrokenPack{"control character",
                   PiecesOnly(Shape(R"(["#\u0001"])")),
                   {kPiece + "unknown character: rows[0][1] is byte 0x01" + kChars}},
        BrokenPack{"empty piece",
                   PiecesOnly(Shape(R"(["..", ".."])")),
                   {kPiece + "empty piece: the rows have no '#' (block)"}},
        BrokenPack{"empty top row and right column",
                   PiecesOnly(Shape(R"(["..", "#."])")),
                   {kPiece + "empty border: rows[0]" + kBorder, kPiece + "empty border: column 1" + kBorder}},
        BrokenPack{"empty bottom row and left column",
                   PiecesOnly(Shape(R"([".#", ".#", ".."])", 2)),
                   {kPiece + "empty border: rows[2]" + kBorder, kPiece + "empty border: column 0" + kBorder}},
        BrokenPack{"duplicate name",
                   PiecesOnly(Piece("p") + ", " + Piece("q") + ", " + Piece("p")),
                   {"pack.json: piece 3 \"p\": duplicate name, piece 1 \"p\" has it already"}}),
    CaseName);

// "missing fields" lists five keys, so description and timeLimit are optional. Limits are tried
// just past the edge: 65 and 401 characters, 0 and 3600.5 seconds. Piece names are case-sensitive,
// so "P" is unknown beside "p". Duplicates are blamed on the later mode and name the earlier one.
// Leaderboard ids are compared per platform: in the last case mode "b" uses "same" for both iOS
// and macOS, and only iOS clashes with mode "a".
INSTANTIATE_TEST_SUITE_P(
    ModeFaults, PiecePackFaultTest,
    ::testing::Values(
        BrokenPack{"display texts too long for any screen",
                   ModesOnly(R"({"name": "m", "displayName": ")" + std::string(65, 'd') +
                             R"(", "description": ")" + std::string(401, 'd') +
                             R"(", "gameBoardSize": [10, 10], "profile": {"androidLeaderboardId": "lb"},
                                 "gamePieceDefinitions": ["p"]})"),
                   {kMode + "\"displayName\" is 65 characters long, at most 64 allowed",
                    kMode + "\"description\" is 401 characters long, at most 400 allowed"}},
        BrokenPack{
            "mode not an object",
            ModesOnly("[]"),
            {"pack.json: mode 1: expected an object with \"name\", \"displayName\", \"gameBoardSize\", "
             "\"profile\" and \"gamePieceDefinitions\""}},
        BrokenPack{"missing fields",
                   ModesOnly("{}"),
                   {"pack.json: mode 1: missing \"name\"", "pack.json: mode 1: missing \"displayName\"",
                    "pack.json: mode 1: missing \"gameBoardSize\"", "pack.json: mode 1: missing \"profile\"",
                    "pack.json: mode 1: missing \"gamePieceDefinitions\""}},
        BrokenPack{"bad field types",
                   ModesOnly(R"({"name": "m", "displayName": "", "description": 1, "gameBoardSize": "10x10",
                                 "profile": "lb", "gamePieceDefinitions": "p"})"),
                   {kMode + "\"displayName\" must be a non-empty string",
                    kMode + "\"description\" must be a string",
                    kMode + "\"gameBoardSize\" must be [width, height] with two positive integers",
                    kMode + "\"profile\" must be an object of leaderboard ids",
                    kMode + "\"gamePieceDefinitions\" must be an array of piece names"}},
        BrokenPack{
            "unknown mode key",
            ModesOnly(R"({"name": "m", "displayName": "M", "boardSize": [1, 1], "gameBoardSize": [10, 10],
                                 "profile": {"androidLeaderboardId": "lb"}, "gamePieceDefinitions": ["p"]})"),
            {kMode + "unknown key \"boardSize\", expected \"name\", \"displayName\", \"description\", "
                     "\"gameBoardSize\", \"timeLimit\", \"profile\" and \"gamePieceDefinitions\""}},
        BrokenPack{
            "time limit not a number",
            ModesOnly(R"({"name": "m", "displayName": "M", "gameBoardSize": [10, 10], "timeLimit": "60",
                                 "profile": {"androidLeaderboardId": "lb"}, "gamePieceDefinitions": ["p"]})"),
            {kMode + "\"timeLimit\" must be a number of seconds above 0 and at most 3600"}},
        BrokenPack{"time limit of zero",
                   ModesOnly(R"({"name": "m", "displayName": "M", "gameBoardSize": [10, 10], "timeLimit": 0,
                                 "profile": {"androidLeaderboardId": "lb"}, "gamePieceDefinitions": ["p"]})"),
                   {kMode + "\"timeLimit\" must be a number of seconds above 0 and at most 3600"}},
        BrokenPack{
            "time limit above an hour",
            ModesOnly(R"({"name": "m", "displayName": "M", "gameBoardSize": [10, 10], "timeLimit": 3600.5,
                                 "profile": {"androidLeaderboardId": "lb"}, "gamePieceDefinitions": ["p"]})"),
            {kMode + "\"timeLimit\" must be a number of seconds above 0 and at most 3600"}},
        BrokenPack{"board size not positive",
                   ModesOnly(R"({"name": "m", "displayName": "M", "gameBoardSize": [10, 0],
                                 "profile": {"androidLeaderboardId": "lb"}, "gamePieceDefinitions": ["p"]})"),
                   {kMode + "\"gameBoardSize\" must be [width, height] with two positive integers"}},
        BrokenPack{"no leaderboard id in use",
                   ModesOnly(R"({"name": "m", "displayName": "M", "gameBoardSize": [10, 10],
                                 "profile": {"iosLeaderboardId": "lb"}, "gamePieceDefinitions": ["p"]})"),
                   {kMode + "missing \"profile.androidLeaderboardId\", the leaderboard id in use"}},
        BrokenPack{"bad profile entries",
                   ModesOnly(R"({"name": "m", "displayName": "M", "gameBoardSize": [10, 10],
                                 "profile": {"androidLeaderboardId": "", "tvosLeaderboardId": 4, "android": "x"},
                                 "gamePieceDefinitions": ["p"]})"),
                   {kMode +
                        "unknown key \"android\" in \"profile\", expected \"androidLeaderboardId\" and "
                        "optionally \"iosLeaderboardId\", \"macosLeaderboardId\", \"webglLeaderboardId\", "
                        "\"windowsLeaderboardId\" and \"tvosLeaderboardId\"",
                    kMode + "\"profile.androidLeaderboardId\" must be a non-empty string",
                    kMode + "\"profile.tvosLeaderboardId\" must be a string"}},
        BrokenPack{"no pieces",
                   ModesOnly(Mode("m", "lb", "[]")),
                   {kMode + "\"gamePieceDefinitions\" is empty, a mode needs at least one piece"}},
        BrokenPack{"unknown piece names, each named",
                   ModesOnly(Mode("m", "lb", R"(["p", "P", "q"])")),
                   {kMode + "unknown piece: gamePieceDefinitions[1] is \"P\", no piece has that name",
                    kMode + "unknown piece: gamePieceDefinitions[2] is \"q\", no piece has that name"}},
        BrokenPack{"duplicate name",
                   ModesOnly(Mode("m", "lb1") + ", " + Mode("m", "lb2")),
                   {"pack.json: mode 2 \"m\": duplicate name, mode 1 \"m\" has it already",
                    "pack.json: mode 2 \"m\": duplicate displayName \"m\", mode 1 \"m\" has it already"}},
        BrokenPack{
            "duplicate leaderboard id",
            ModesOnly(Mode("a", "lb") + ", " + Mode("b", "x") + ", " + Mode("c", "lb")),
            {"pack.json: mode 3 \"c\": duplicate leaderboard id \"lb\" (profile.androidLeaderboardId), mode "
             "1 \"a\" has it already"}},
        BrokenPack{
            "duplicate id of another platform",
            ModesOnly(R"({"name": "a", "displayName": "A", "gameBoardSize": [10, 10],
                                 "profile": {"androidLeaderboardId": "a", "iosLeaderboardId": "same"},
                                 "gamePieceDefinitions": ["p"]},
                                {"name": "b", "displayName": "B", "gameBoardSize": [10, 10],
                                 "profile": {"androidLeaderboardId": "b", "iosLeaderboardId": "same",
                                             "macosLeaderboardId": "same"},
                                 "gamePieceDefinitions": ["p"]})"),
            {"pack.json: mode 2 \"b\": duplicate leaderboard id \"same\" (profile.iosLeaderboardId), mode "
             "1 \"a\" has it already"}}),
    CaseName);

TEST(PiecePackTest, BadJsonNamesTheFileAndThePlace) {
    // The text is 12 characters long, so column 13 is the place just past its end, where the
    // parser still wants a value.
    const auto pack = ParsePiecePack("{\"pieces\": [", "pack.json");
    ASSERT_EQ(pack.errors.size(), 1u);
    // Only the start is compared, because what follows is the JSON parser's own wording.
    EXPECT_THAT(pack.errors[0], StartsWith("pack.json: not valid JSON: parse error at line 1, column 13: "));
}

class PiecePackFileTest : public ::testing::Test {
protected:
    // The running test's name is part of the file name, so tests running at the same time do not
    // touch each other's files.
    std::string Path(const std::string& leaf) const {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        return ::testing::TempDir() + "piecepack_" + info->name() + "_" + leaf;
    }
};

TEST_F(PiecePackFileTest, MissingFileIsOneClearError) {
    const auto path = Path("missing.json");
    // Clears a leftover from an earlier run. The result is ignored, since normally there is
    // nothing to remove.
    std::remove(path.c_str());
    const auto pack = LoadPiecePack(path);
    // The end of the message is the system's text for a file that does not exist, so this expects
    // the usual POSIX wording.
    EXPECT_THAT(pack.errors, ElementsAre(path + ": cannot read the file: No such file or directory"));
}

TEST_F(PiecePackFileTest, MessagesNameThePathLoaded) {
    const auto path = Path("pack.json");
    {
        // The inner block closes the stream before the load; otherwise the text could still sit in
        // its buffer and the file would read as empty.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << PiecesOnly(Piece("p") + ", " + Piece("p"));
    }
    const auto pack = LoadPiecePack(path);
    // The duplicate is just a convenient fault: it shows that the contents were read and that the
    // full path leads the message.
    EXPECT_THAT(pack.errors,
                ElementsAre(path + ": piece 2 \"p\": duplicate name, piece 1 \"p\" has it already"));
    // Reached even when the check above fails, because EXPECT does not leave the test.
    std::remove(path.c_str());
}

} // namespace
} // namespace Tolvane
