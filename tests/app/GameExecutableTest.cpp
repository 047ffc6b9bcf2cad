// Runs the real game executable headless: screenshots, the autoplay bot with progress carried
// into a second run, and the exit codes of usage and data errors.

#include "tests/app/RunProcess.h"

#include "engine/render/Texture2D.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

namespace {

using ::testing::HasSubstr;
using TestSupport::Lines;

namespace fs = std::filesystem;

struct GameRun : ::testing::Test {
    fs::path dir =
        fs::temp_directory_path() /
        ("tolvane-game-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    GameRun() {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~GameRun() override { fs::remove_all(dir); }

    TestSupport::Run Game(std::vector<std::string> args) {
        args.insert(args.end(), {"--data-dir", (dir / "data").string()});
        return TestSupport::RunProgram(TOLVANE_GAME, args);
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
    std::ifstream in(shot, std::ios::binary);
    const std::vector<std::uint8_t> png{std::istreambuf_iterator<char>(in), {}};
    auto texture = Engine::Texture2D::FromPNG(png);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Width(), 540);
    EXPECT_EQ(texture->Height(), 960);
}

TEST_F(GameRun, AutoplaySolvesLevelsAndASecondRunContinues) {
    const TestSupport::Run first =
        Game({"--headless", "--autoplay", "path", "--frames", "400", "--seed", "1"});
    ASSERT_EQ(first.exitCode, 0) << first.output;
    const std::vector<int> firstLevels = Completed(first.output);
    ASSERT_GE(firstLevels.size(), 3u) << first.output;
    for (std::size_t i = 0; i < firstLevels.size(); ++i)
        EXPECT_EQ(firstLevels[i], static_cast<int>(i) + 1);

    const TestSupport::Run second =
        Game({"--headless", "--autoplay", "path", "--frames", "200", "--seed", "2"});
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

TEST_F(GameRun, ABadLevelFileStopsStartUpNamingTheFileAndLevel) {
    const fs::path file = dir / "broken.json";
    std::ofstream(file) << R"({"levels": [{"name": "one", "blockCount": 3, "rows": ["S#", "#x"]}]})";
    const TestSupport::Run run = Game({"--headless", "--frames", "5", "--levels", file.string()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_THAT(run.output, HasSubstr(file.string()));
    EXPECT_THAT(run.output, HasSubstr("level 1"));
}

TEST_F(GameRun, VersionAndHelp) {
    const TestSupport::Run version = Game({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_THAT(version.output, HasSubstr("Tolvane"));
    const TestSupport::Run help = Game({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_THAT(help.output, HasSubstr("--autoplay"));
}

} // namespace
