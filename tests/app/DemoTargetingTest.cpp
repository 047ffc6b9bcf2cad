// Runs tolvane-demo's targeting scene headless: its scripted pointer input arms the control, aims,
// launches the ball and aims again, and the last frame shows the aiming line. The launch hits the
// pooled target, which sparks, goes back to the pool and comes up again.

#include "tests/app/RunProcess.h"

#include "engine/render/Texture2D.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

struct SceneRun {
    TestSupport::Run run;
    std::shared_ptr<Engine::Texture2D> shot;
};

SceneRun RunTargetingScene() {
    const fs::path path =
        fs::temp_directory_path() / ("tolvane-targeting-" + std::to_string(::getpid()) + ".png");
    SceneRun result;
    result.run = TestSupport::RunProgram(
        TOLVANE_DEMO, {"--headless", "--scene", "targeting", "--screenshot", path.string()});
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> png{std::istreambuf_iterator<char>(in), {}};
    fs::remove(path);
    result.shot = Engine::Texture2D::FromPNG(png);
    return result;
}

int CountPixels(const Engine::Texture2D& texture, const std::function<bool(const Engine::Rgba&)>& wanted) {
    int n = 0;
    for (int y = 0; y < texture.Height(); ++y)
        for (int x = 0; x < texture.Width(); ++x)
            if (wanted(texture.GetPixel(x, y)))
                ++n;
    return n;
}

TEST(DemoTargeting, ScriptedInputArmsAimsAndLaunchesAndTheShotShowsTheLine) {
    const SceneRun scene = RunTargetingScene();
    const TestSupport::Run& run = scene.run;
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::size_t armed = run.output.find("targeting armed");
    const std::size_t aiming = run.output.find("aiming", armed);
    const std::size_t launched = run.output.find("launched towards", aiming);
    const std::size_t again = run.output.find("aiming", launched);
    EXPECT_NE(armed, std::string::npos) << run.output;
    EXPECT_NE(aiming, std::string::npos) << run.output;
    EXPECT_NE(launched, std::string::npos) << run.output;
    EXPECT_NE(again, std::string::npos) << "aiming again at the end: " << run.output;

    ASSERT_NE(scene.shot, nullptr);
    // The line's yellow, which nothing else in the scene wears.
    const int yellow = CountPixels(*scene.shot, [](const Engine::Rgba& c) {
        return c.r > 0.93f && c.g > 0.82f && c.g < 0.96f && c.b > 0.25f && c.b < 0.45f;
    });
    EXPECT_GT(yellow, 200) << "the aiming line is drawn";
}

TEST(DemoTargeting, TheLaunchHitsThePooledTargetWhichSparksGoesBackAndComesUpAgain) {
    const SceneRun scene = RunTargetingScene();
    const TestSupport::Run& run = scene.run;
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // Each line after the one before it, as the run prints them.
    const char* const sequence[] = {
        "'Target0' out of the pool at (2.10, 2.40, 0.00)", // the first target, from its stand's directive
        "launched towards",
        "'Target0' hit by 'ball' at (",
        "'Target0' back in the pool",
        "'Spark0' out of the pool at (2.10, 2.4",          // where the target stood
        "'Target0' out of the pool at (2.10, 2.40, 0.00)", // the same pooled target, brought up again
    };
    std::size_t at = 0;
    for (const char* line : sequence) {
        const std::size_t found = run.output.find(line, at);
        ASSERT_NE(found, std::string::npos) << "missing, or out of order: " << line << "\n" << run.output;
        at = found + 1;
    }
    EXPECT_THAT(run.output, ::testing::Not(::testing::HasSubstr("Target1"))) << "one target, reused";
    EXPECT_THAT(run.output, ::testing::Not(::testing::HasSubstr("Not Allocated")));

    ASSERT_NE(scene.shot, nullptr);
    struct Wears {
        const char* what;
        std::function<bool(const Engine::Rgba&)> colour;
    };
    const Wears shown[] = {
        {"the target is back up (red)",
         [](const Engine::Rgba& c) { return c.r > 0.6f && c.g < 0.3f && c.b < 0.35f; }},
        {"the spark still rises (magenta)",
         [](const Engine::Rgba& c) { return c.r > 0.6f && c.g < 0.45f && c.b > 0.55f; }},
    };
    for (const Wears& w : shown)
        EXPECT_GT(CountPixels(*scene.shot, w.colour), 150) << w.what;
}

} // namespace
