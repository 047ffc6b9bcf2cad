// Platform, identity, the development-build flag and the local clock.

#include "ApplicationScope.h"
#include "tests/support/EnvScope.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

using namespace Engine;
using AppTest::ApplicationScope;

namespace {

using TestSupport::TimeZoneScope;

// Android toolchains define __linux__ too, so the second condition is needed to keep this check to
// desktop builds.
TEST(Application, RunsAsTheLinuxPlayerOnLinux) {
#if defined(__linux__) && !defined(__ANDROID__)
    EXPECT_EQ(Application::Platform(), RuntimePlatform::LINUX_PLAYER);
#else
    GTEST_SKIP() << "not a Linux desktop build";
#endif
}

// Reads the identity shared by the whole process without setting it first, so it holds only if
// tests that ran earlier have put it back, as ApplicationScope does.
TEST(Application, StartsWithTheBuildsIdentity) {
    const ApplicationInfo defaults = ApplicationInfo::BuildDefaults();
    EXPECT_EQ(defaults.identifier, "com.tolvane.game");
    EXPECT_EQ(defaults.productName, "Tolvane");
    EXPECT_EQ(defaults.version, TOLVANE_TEST_PROJECT_VERSION);
    EXPECT_EQ(defaults.developmentBuild, TOLVANE_TEST_DEVELOPMENT_BUILD != 0);

    EXPECT_EQ(Application::Identifier(), defaults.identifier);
    EXPECT_EQ(Application::ProductName(), defaults.productName);
    EXPECT_EQ(Application::Version(), defaults.version);
    EXPECT_EQ(Application::IsDevelopmentBuild(), defaults.developmentBuild);
}

TEST(Application, TheExecutableMayReplaceItsIdentityAtStartUp) {
    ApplicationScope restore;
    Application::Configure({"org.example.puzzle", "Puzzle & Co", "2.3.4", false});
    // Changing the flag must leave the other fields as configured, which the last check confirms
    // after two changes.
    Application::SetDevelopmentBuild(true);
    EXPECT_EQ(Application::Identifier(), "org.example.puzzle");
    EXPECT_EQ(Application::ProductName(), "Puzzle & Co");
    EXPECT_EQ(Application::Version(), "2.3.4");
    EXPECT_TRUE(Application::IsDevelopmentBuild());
    Application::SetDevelopmentBuild(false);
    EXPECT_FALSE(Application::IsDevelopmentBuild());
    EXPECT_EQ(Application::ProductName(), "Puzzle & Co");
}

TEST(Application, NowIsTheClockInLocalTime) {
    ApplicationScope restore;
    // A full POSIX rule, so no zone database is needed. December falls outside summer time, so
    // local time is UTC+1: 23:30:00.999 on 31 December becomes 00:30:00 on 1 January 2027.
    TimeZoneScope zone("CET-1CEST,M3.5.0,M10.5.0/3");
    using namespace std::chrono;
    const auto at = sys_days{December / 31 / 2026} + hours{23} + minutes{30} + milliseconds{999};
    Application::SetClock([at] { return at; });
    EXPECT_EQ(Application::NowTimePoint(), at);
    // Past midnight in Berlin; the fraction of a second is dropped.
    EXPECT_EQ(Application::Now(), (DateTime{2027, 1, 1, 0, 30, 0}));
}

TEST(Application, WithoutAClockOfItsOwnNowIsTheSystemClock) {
    ApplicationScope restore;
    // A clock stuck at the epoch goes in first. If the empty function did not remove it, `now`
    // would lie decades before `before` and the first comparison would fail.
    Application::SetClock([] { return std::chrono::system_clock::time_point{}; });
    Application::SetClock({});
    const auto before = std::chrono::system_clock::now();
    const auto now = Application::NowTimePoint();
    const auto after = std::chrono::system_clock::now();
    EXPECT_LE(before, now);
    EXPECT_LE(now, after);
}

} // namespace
