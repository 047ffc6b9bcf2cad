// Runs tolvane-demo's targeting scene headless: its scripted pointer input arms the control, aims,
// launches the ball and aims again, and the last frame shows the aiming line.

#include "tests/app/RunProcess.h"

#include "engine/render/Texture2D.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

TEST(DemoTargeting, ScriptedInputArmsAimsAndLaunchesAndTheShotShowsTheLine) {
    const fs::path shot =
        fs::temp_directory_path() / ("tolvane-targeting-" + std::to_string(::getpid()) + ".png");
    const TestSupport::Run run = TestSupport::RunProgram(
        TOLVANE_DEMO, {"--headless", "--scene", "targeting", "--screenshot", shot.string()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::size_t armed = run.output.find("targeting armed");
    const std::size_t aiming = run.output.find("aiming", armed);
    const std::size_t launched = run.output.find("launched towards", aiming);
    const std::size_t again = run.output.find("aiming", launched);
    EXPECT_NE(armed, std::string::npos) << run.output;
    EXPECT_NE(aiming, std::string::npos) << run.output;
    EXPECT_NE(launched, std::string::npos) << run.output;
    EXPECT_NE(again, std::string::npos) << "aiming again at the end: " << run.output;

    std::ifstream in(shot, std::ios::binary);
    const std::vector<std::uint8_t> png{std::istreambuf_iterator<char>(in), {}};
    fs::remove(shot);
    auto texture = Engine::Texture2D::FromPNG(png);
    ASSERT_NE(texture, nullptr);
    // The line's yellow, which nothing else in the scene wears.
    int yellow = 0;
    for (int y = 0; y < texture->Height(); ++y)
        for (int x = 0; x < texture->Width(); ++x) {
            const Engine::Rgba c = texture->GetPixel(x, y);
            if (c.r > 0.93f && c.g > 0.82f && c.g < 0.96f && c.b > 0.25f && c.b < 0.45f)
                ++yellow;
        }
    EXPECT_GT(yellow, 200) << "the aiming line is drawn";
}

} // namespace
