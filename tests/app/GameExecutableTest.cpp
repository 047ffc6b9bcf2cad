// Runs the real game executable headless: screenshots, the autoplay bot with progress carried
// into a second run, and the exit codes of usage and data errors.

#include "tests/app/RunProcess.h"

#include "engine/render/Texture2D.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using ::testing::HasSubstr;
using TestSupport::Lines;

namespace fs = std::filesystem;

struct GameRun : ::testing::Test {
    fs::path dir =
        fs::temp_directory_path() /
        ("tolvane-game-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
         "-" + std::to_string(::getpid()));
    GameRun() {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~GameRun() override { fs::remove_all(dir); }

    TestSupport::Run Game(std::vector<std::string> args) {
        args.insert(args.end(), {"--data-dir", (dir / "data").string()});
        return TestSupport::RunProgram(TOLVANE_GAME, args);
    }
    // A bot's run: the sandbox ads load on their own thread in real time, so they are made to fail,
    // or an ad arriving at another frame (on a busy machine) would change what the bot taps and
    // how far it gets in the run's frames.
    TestSupport::Run Autoplay(std::vector<std::string> args) {
        args.insert(args.end(), {"--ad-fail", "error"});
        return Game(std::move(args));
    }
    // The screenshot a run wrote, decoded (null when missing or not a PNG).
    static std::shared_ptr<Engine::Texture2D> ReadShot(const fs::path& shot) {
        std::ifstream in(shot, std::ios::binary);
        const std::vector<std::uint8_t> png{std::istreambuf_iterator<char>(in), {}};
        return Engine::Texture2D::FromPNG(png);
    }
    // The level numbers of the "completed level N" lines.
    static std::vector<int> Completed(const std::string& output) {
        std::vector<int> levels;
        const std::regex line(R"(^completed level (\d+) \()");
        for (const std::string& l : Lines(output)) {
            std::smatch m;
            if (std::regex_search(l, m, line))
                levels.push_back(std::stoi(m[1]));
        }
        return levels;
    }
};

TEST_F(GameRun, HeadlessScreenshotOfALevel) {
    const fs::path shot = dir / "level.png";
    const TestSupport::Run run =
        Game({"--headless", "--start", "path", "--frames", "60", "--screenshot", shot.string()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    auto texture = ReadShot(shot);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Width(), 540);
    EXPECT_EQ(texture->Height(), 960);
}

TEST_F(GameRun, AutoplaySolvesLevelsAndASecondRunContinues) {
    const TestSupport::Run first =
        Autoplay({"--headless", "--autoplay", "path", "--frames", "400", "--seed", "1"});
    ASSERT_EQ(first.exitCode, 0) << first.output;
    const std::vector<int> firstLevels = Completed(first.output);
    ASSERT_GE(firstLevels.size(), 3u) << first.output;
    for (std::size_t i = 0; i < firstLevels.size(); ++i)
        EXPECT_EQ(firstLevels[i], static_cast<int>(i) + 1);

    const TestSupport::Run second =
        Autoplay({"--headless", "--autoplay", "path", "--frames", "200", "--seed", "2"});
    ASSERT_EQ(second.exitCode, 0) << second.output;
    const std::vector<int> secondLevels = Completed(second.output);
    ASSERT_FALSE(secondLevels.empty()) << second.output;
    EXPECT_EQ(secondLevels.front(), firstLevels.back() + 1) << "the saved level is played next";
}

TEST_F(GameRun, UsageErrorsExitWithTwo) {
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--start", "nowhere"},
                                                 {"--windowed", "540"},
                                                 {"--frames", "-3"},
                                                 {"--bogus"}}) {
        const TestSupport::Run run = Game(args);
        EXPECT_EQ(run.exitCode, 2) << args[0] << ": " << run.output;
    }
}

// Options that parse but could not work: refused with a message in plain numbers, before any window.
TEST_F(GameRun, OptionsOutsideWhatCanWorkAreUsageErrors) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const std::vector<Case> cases = {
        {{"--fixed-dt", "nan"}, "--fixed-dt: expected seconds from 0.0001 to 1, got 'nan'"},
        {{"--fixed-dt", "inf"}, "--fixed-dt: expected seconds from 0.0001 to 1, got 'inf'"},
        {{"--windowed", "99999999999x5"},
         "--windowed takes WIDTHxHEIGHT with sides from 1 to 16384, e.g. 540x960 (got '99999999999x5')"},
        {{"--windowed", "20000x20000"},
         "--windowed takes WIDTHxHEIGHT with sides from 1 to 16384, e.g. 540x960 (got '20000x20000')"},
        {{"--windowed", "-5x5"},
         "--windowed takes WIDTHxHEIGHT with sides from 1 to 16384, e.g. 540x960 (got '-5x5')"},
        {{"--frames", "-1"}, "--frames: expected a whole number from 1 to 2147483647, got '-1'"},
        {{"--frames", "99999999999"},
         "--frames: expected a whole number from 1 to 2147483647, got '99999999999'"},
        {{"--data-dir", ""}, "--data-dir: must not be empty"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        args.insert(args.begin(), "--headless");
        // Not through Game(): that adds a --data-dir of its own.
        const TestSupport::Run run = TestSupport::RunProgram(TOLVANE_GAME, args);
        EXPECT_EQ(run.exitCode, 2) << c.args[0] << " " << c.args[1] << ": " << run.output;
        EXPECT_THAT(run.output, HasSubstr(c.message));
    }
}

TEST_F(GameRun, AScreenshotThatCannotBeWrittenFailsTheRun) {
    const TestSupport::Run run =
        Game({"--headless", "--frames", "3", "--screenshot", (dir / "missing" / "shot.png").string()});
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_THAT(run.output, HasSubstr("Cannot write the screenshot"));
}

TEST_F(GameRun, NoDisplayWithoutHeadlessFailsInsteadOfRunningUnseen) {
    // Run through env so only the child loses its display and its forced test driver.
    const TestSupport::Run run = TestSupport::RunProgram(
        "env", {"-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "-u", "SDL_VIDEODRIVER", TOLVANE_GAME, "--frames",
                "3", "--data-dir", (dir / "data").string()});
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_THAT(run.output, HasSubstr("tolvane: no display (use --headless)"));
}

// Faults the JSON library raises (a number beyond a double here) end as the loader's message, not
// as an abort.
TEST_F(GameRun, ANumberBeyondADoubleInADataFileIsAMessage) {
    const fs::path levels = dir / "levels.json";
    std::ofstream(levels) << R"({"levels":[{"blockCount":1e999,"rows":["S#"]}]})";
    const fs::path pieces = dir / "pieces.json";
    std::ofstream(pieces) << R"({"pieces": [], "modes": [], "x": -1e400})";
    const fs::path products = dir / "products.json";
    std::ofstream(products) << R"({"products": [{"id": "a", "name": "A", "type": "consumable",
        "payout": {"type": "currency", "quantity": 1e400}}]})";
    for (const auto& args : {std::vector<std::string>{"--levels", levels.string()},
                             std::vector<std::string>{"--pieces", pieces.string()},
                             std::vector<std::string>{"--products", products.string()}}) {
        std::vector<std::string> all = args;
        all.insert(all.begin(), {"--headless", "--frames", "3"});
        const TestSupport::Run run = Game(all);
        EXPECT_EQ(run.exitCode, 1) << run.output;
        EXPECT_THAT(run.output, HasSubstr(args[1] + ": not valid JSON: number overflow parsing"));
    }
}

TEST_F(GameRun, ABadLevelFileStopsStartUpNamingTheFileAndLevel) {
    const fs::path file = dir / "broken.json";
    std::ofstream(file) << R"({"levels": [{"name": "one", "blockCount": 3, "rows": ["S#", "#x"]}]})";
    const TestSupport::Run run = Game({"--headless", "--frames", "5", "--levels", file.string()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_THAT(run.output, HasSubstr(file.string()));
    EXPECT_THAT(run.output, HasSubstr("level 1"));
}

TEST_F(GameRun, ABadProductFileStopsStartUpWithOneMessage) {
    const fs::path file = dir / "products.json";
    std::ofstream(file) << R"({"products": [{"id": "a", "name": "A", "type": "consumable",
        "payout": {"type": "currency", "quantity": -5}}]})";
    const TestSupport::Run run = Game({"--headless", "--frames", "5", "--products", file.string()});
    EXPECT_EQ(run.exitCode, 1);
    const std::string message = file.string() + ": product 1 \"a\": payout \"quantity\" must be a number";
    const std::size_t at = run.output.find(message);
    ASSERT_NE(at, std::string::npos) << run.output;
    EXPECT_EQ(run.output.find(file.string(), at + message.size()), std::string::npos) << "one message";
}

TEST_F(GameRun, VersionAndHelp) {
    const TestSupport::Run version = Game({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_THAT(version.output, HasSubstr("Tolvane"));
    const TestSupport::Run help = Game({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_THAT(help.output, HasSubstr("--autoplay"));
}

// One piece only, a square of `side` blocks: squares never fill a line of ten, so a game is over
// once the board holds as many as fit. Both packs report to the same leaderboard.
std::string SquaresOnly(int side) {
    std::string row(static_cast<std::size_t>(side), '#');
    std::string rows;
    for (int i = 0; i < side; ++i)
        rows += (i ? ", \"" : "\"") + row + "\"";
    return R"({"pieces": [{"name": "square", "score": )" + std::to_string(side * side) +
           R"(, "colors": ["#ff8000"], "rows": [)" + rows + R"(]}],
  "modes": [{"name": "squares", "displayName": "Squares", "gameBoardSize": [10, 10],
    "profile": {"androidLeaderboardId": "test.squares"}, "gamePieceDefinitions": ["square"]}]})";
}

TEST_F(GameRun, BlockAutoplayPlaysToGameOverAndTheBestScoreIsKept) {
    auto run = [this](int side) {
        const fs::path pieces = dir / ("squares" + std::to_string(side) + ".json");
        std::ofstream(pieces) << SquaresOnly(side);
        return Autoplay(
            {"--headless", "--autoplay", "block", "--frames", "500", "--pieces", pieces.string()});
    };
    const TestSupport::Run first = run(3); // nine squares of 9
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_THAT(first.output, HasSubstr("game over: score 81, best 81 (Squares)"));
    const TestSupport::Run second = run(4); // four squares of 16
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_THAT(second.output, HasSubstr("game over: score 64, best 81 (Squares)"))
        << "the best score of the first run is kept";
}

TEST_F(GameRun, TheConsoleShowsInfoLinesOnlyWhenVerbose) {
    const fs::path pieces = dir / "squares.json";
    std::ofstream(pieces) << SquaresOnly(3);
    for (const bool verbose : {false, true}) {
        std::vector<std::string> args{"--headless", "--autoplay", "block",        "--frames",
                                      "300",        "--pieces",   pieces.string()};
        if (verbose)
            args.push_back("--verbose");
        const TestSupport::Run run = Autoplay(args);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_THAT(run.output, HasSubstr("game over: score 81"));
        EXPECT_EQ(run.output.find("SCORE REPORTED: True") != std::string::npos, verbose) << run.output;
    }
}

TEST_F(GameRun, HeadlessWindowedSizeIsTheFrameSize) {
    const fs::path shot = dir / "wide.png";
    const TestSupport::Run run =
        Game({"--headless", "--windowed", "1280x720", "--frames", "5", "--screenshot", shot.string()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    auto texture = ReadShot(shot);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Width(), 1280);
    EXPECT_EQ(texture->Height(), 720);
}

TEST_F(GameRun, HeadlessScreenshotOfABlockGame) {
    const fs::path shot = dir / "block.png";
    const TestSupport::Run run =
        Game({"--headless", "--start", "block", "--frames", "90", "--screenshot", shot.string()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    auto texture = ReadShot(shot);
    ASSERT_NE(texture, nullptr);
    // The tray's middle place holds a piece: block pixels (bright, saturated) below the board.
    int coloured = 0;
    for (int y = 0; y < 180; ++y)
        for (int x = 180; x < 360; ++x) {
            const Engine::Rgba c = texture->GetPixel(x, y);
            const float hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
            coloured += hi - lo > 0.3f ? 1 : 0;
        }
    EXPECT_GT(coloured, 200);
}

// Two players' runs, then a third run on the same data directory prints the leaderboard screen's rows.
TEST_F(GameRun, TheLocalLeaderboardIsSharedByLaterRunsOnTheSameData) {
    const fs::path pieces = dir / "squares.json";
    // Squares of nine dealt as 9 or 10 points: nine drops a game, scores vary with the deal.
    std::ofstream(pieces) << R"({"pieces": [
    {"name": "square", "score": 9, "colors": ["#ff8000"], "rows": ["###", "###", "###"]},
    {"name": "gold", "score": 10, "colors": ["#ffd000"], "rows": ["###", "###", "###"]}],
  "modes": [{"name": "squares", "displayName": "Squares", "gameBoardSize": [10, 10],
    "profile": {"androidLeaderboardId": "Tolvane.Squares"}, "gamePieceDefinitions": ["square", "gold"]}]})";
    auto best = [](const std::string& output) {
        int top = -1;
        const std::regex line(R"(^game over: score (\d+),)");
        for (const std::string& l : Lines(output)) {
            std::smatch m;
            if (std::regex_search(l, m, line))
                top = std::max(top, std::stoi(m[1]));
        }
        return top;
    };
    auto play = [&](const char* player, const char* seed) {
        return Autoplay({"--headless", "--autoplay", "block", "--player", player, "--seed", seed, "--frames",
                         "400", "--pieces", pieces.string()});
    };
    const TestSupport::Run anna = play("anna", "1");
    const TestSupport::Run ben = play("ben", "5");
    ASSERT_EQ(anna.exitCode, 0) << anna.output;
    ASSERT_EQ(ben.exitCode, 0) << ben.output;
    const int annaBest = best(anna.output), benBest = best(ben.output);
    ASSERT_GT(annaBest, 0);

    const TestSupport::Run board =
        Game({"--headless", "--print-leaderboard", "--frames", "30", "--pieces", pieces.string()});
    ASSERT_EQ(board.exitCode, 0) << board.output;
    const std::string annaRow = "anna " + std::to_string(annaBest);
    const std::string benRow = "ben " + std::to_string(benBest) + " *"; // ben played last
    std::vector<std::string> rows;
    for (const std::string& l : Lines(board.output))
        if (!l.empty() && l[0] == '#')
            rows.push_back(l);
    // Best first; equal bests may stand either way.
    const std::vector<std::string> annaFirst{"#1 " + annaRow, "#2 " + benRow};
    const std::vector<std::string> benFirst{"#1 " + benRow, "#2 " + annaRow};
    if (annaBest > benBest)
        EXPECT_EQ(rows, annaFirst) << board.output;
    else if (benBest > annaBest)
        EXPECT_EQ(rows, benFirst) << board.output;
    else
        EXPECT_TRUE(rows == annaFirst || rows == benFirst) << board.output;
    EXPECT_THAT(board.output, HasSubstr("leaderboard Tolvane.Squares"));
}

// Two processes with the same seed play the same block games: the same printed scores and the same
// last frame, pixel for pixel. The run goes through real time-free steps, so this holds on any machine.
// The sandbox ads load on their own thread in real time, so they are made to fail here: a banner
// arriving at a different frame would move the view.
TEST_F(GameRun, TheSameSeedPlaysTheSameGameInTwoProcesses) {
    auto play = [this](const std::string& name) {
        const fs::path shot = dir / (name + ".png");
        TestSupport::Run run =
            TestSupport::RunProgram(TOLVANE_GAME, {"--headless", "--autoplay", "block", "--seed", "5",
                                                   "--frames", "1500", "--ad-fail", "error", "--screenshot",
                                                   shot.string(), "--data-dir", (dir / name).string()});
        std::ifstream in(shot, std::ios::binary);
        return std::make_pair(run, std::string{std::istreambuf_iterator<char>(in), {}});
    };
    const auto [first, firstPixels] = play("first");
    const auto [second, secondPixels] = play("second");
    ASSERT_EQ(first.exitCode, 0) << first.output;
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_EQ(first.output, second.output);
    ASSERT_FALSE(firstPixels.empty());
    EXPECT_TRUE(firstPixels == secondPixels) << "the last frames differ";
}

} // namespace
