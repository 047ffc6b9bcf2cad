// Opening a link: which links go to the system, and that they reach it as one untouched argument.

#include "ApplicationScope.h"
#include "tests/support/EnvScope.h"

#include "engine/app/ProcessLaunch.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

using namespace Engine;
using AppTest::ApplicationScope;

namespace {

using TestSupport::EnvScope;

// Records what OpenURL asks to start, and answers with `result`.
struct FakeLauncher {
    std::vector<std::vector<std::string>> calls;
    // An errno value, with 0 meaning that the program was started.
    int result = 0;

    void Install() {
        // The lambda keeps a pointer to this object, so the launcher must be taken out again
        // before the object's memory is reused.
        Application::SetProcessLauncher([this](const std::vector<std::string>& argv) {
            calls.push_back(argv);
            return result;
        });
    }
};

class OpenURLWithFakeLauncher : public ::testing::Test {
protected:
    // Its destructor removes the launcher that SetUp installs, so no later test calls into a
    // fixture that is gone.
    ApplicationScope m_restore;
    FakeLauncher m_launcher;
    void SetUp() override { m_launcher.Install(); }
};

class OpenURL : public OpenURLWithFakeLauncher, public ::testing::WithParamInterface<const char*> {};

TEST_P(OpenURL, HandsWebAndMailLinksToXdgOpenVerbatim) {
    LogCapture log;
    EXPECT_TRUE(Application::OpenURL(GetParam()));
    ASSERT_EQ(m_launcher.calls.size(), 1u);
    EXPECT_EQ(m_launcher.calls[0], (std::vector<std::string>{"xdg-open", GetParam()}));
    EXPECT_TRUE(log.Entries().empty());
}

INSTANTIATE_TEST_SUITE_P(Links, OpenURL,
                         ::testing::Values("https://play.google.com/store/apps/details?id=com.tolvane.game",
                                           "http://twitter.com/intent/tweet?text=Download%20Tolvane%21",
                                           "HTTPS://EXAMPLE.COM/", "mailto:support@tolvane.example",
                                           // Shell syntax means nothing here: it stays in the link.
                                           "https://example.com/?q=a;rm -rf ~&x=$(id)`id`|cat>/tmp/o'\"\\*",
                                           "http://example.com/\nsecond line"));

// A suite name of its own gives the refused links their own list; the values instantiated for
// OpenURL do not run here.
class OpenURLRefusal : public OpenURL {};

TEST_P(OpenURLRefusal, RefusesOtherSchemesWithAWarning) {
    LogCapture log;
    EXPECT_FALSE(Application::OpenURL(GetParam()));
    EXPECT_TRUE(m_launcher.calls.empty());
    EXPECT_EQ(log.Texts(LogLevel::Warning),
              std::vector<std::string>{"Application.OpenURL: refused '" + std::string(GetParam()) +
                                       "': only http, https and mailto links are opened"});
}

// Near misses matter most here: one slash instead of two, a scheme that merely begins with "http",
// and a leading space, which is not trimmed. "--help" would reach the program as an option.
INSTANTIATE_TEST_SUITE_P(Links, OpenURLRefusal,
                         ::testing::Values("", "file:///etc/passwd", "/usr/bin/xterm", "--help",
                                           "javascript:alert(1)", "market://details?id=com.tolvane.game/",
                                           "http:/example.com", "httpx://example.com", " https://example.com",
                                           "ftp://example.com/file"));

TEST_F(OpenURLWithFakeLauncher, ReportsALauncherThatCannotStart) {
    // The error number comes back as its system text in the warning, and the single recorded call
    // shows that there is no second try.
    m_launcher.result = ENOENT;
    LogCapture log;
    EXPECT_FALSE(Application::OpenURL("https://example.com/"));
    EXPECT_EQ(m_launcher.calls.size(), 1u);
    EXPECT_EQ(log.Texts(LogLevel::Warning),
              std::vector<std::string>{
                  "Application.OpenURL: could not start xdg-open for 'https://example.com/': No such file or "
                  "directory"});
}

TEST(OpenURLSystem, WithoutXdgOpenInPathTheLinkIsReportedNotOpened) {
    ApplicationScope restore;
    // An empty function selects the built-in launcher, so this test really searches PATH.
    Application::SetProcessLauncher({});
    const std::filesystem::path empty = std::filesystem::temp_directory_path() / "tolvane-app-no-programs";
    std::filesystem::create_directories(empty);
    // The folder exists but holds no programs, so the search fails even on a machine that has
    // xdg-open, and no browser opens during the test.
    EnvScope path("PATH", empty.string());
    LogCapture log;
    EXPECT_FALSE(Application::OpenURL("https://example.com/"));
    EXPECT_EQ(log.Texts(LogLevel::Warning),
              std::vector<std::string>{
                  "Application.OpenURL: could not start xdg-open for 'https://example.com/': No such file or "
                  "directory"});
    std::filesystem::remove(empty);
}

TEST(ProcessLaunch, PassesEveryArgumentUntouched) {
    const std::filesystem::path out =
        std::filesystem::temp_directory_path() / ("tolvane-app-argv-" + std::to_string(::getpid()));
    const std::string link = "https://example.com/?q=a;b&c=$(id)`id`|x>y 'z' \"w\" \\ *";
    // The shell here only copies its first positional argument into a file, so the file shows
    // exactly what the program was given.
    pid_t pid = 0;
    // After -c the shell takes the next argument as $0, so the second "sh" fills that place and
    // the link becomes $1 and the file $2. The '%s' format adds no newline, which the exact
    // comparison below relies on.
    ASSERT_EQ(AppProcess::Spawn({"sh", "-c", "printf '%s' \"$1\" > \"$2\"", "sh", link, out.string()}, pid),
              0);
    int status = 0;
    // The file is complete only once the shell has exited, so it must not be read before this
    // wait.
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    std::ifstream file(out);
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_EQ(text.str(), link);
    std::filesystem::remove(out);
}

// A program that cannot be started is reported by the return value, not by a child that exits with
// an error. An empty argument list names no program and gives EINVAL. SpawnDetached hands out no
// pid, so its return value is all a caller learns.
TEST(ProcessLaunch, NamesWhyAProgramCannotStart) {
    pid_t pid = 0;
    EXPECT_EQ(AppProcess::Spawn({"tolvane-no-such-program"}, pid), ENOENT);
    EXPECT_EQ(AppProcess::Spawn({}, pid), EINVAL);
    EXPECT_EQ(AppProcess::SpawnDetached({"tolvane-no-such-program", "x"}), ENOENT);
    EXPECT_EQ(AppProcess::SpawnDetached({"true"}), 0);
}

} // namespace
