// A process killed right after a frame's commit loses nothing that was committed.

#include "PrefsTestSupport.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/Prefs.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using namespace Engine;
using PrefsTest::RawDb;
using PrefsTest::TempDir;

namespace {

constexpr int kKeys = 200;

// Runs in the forked child: two committed frames, one uncommitted write, then waits to be killed.
[[noreturn]] void ChildWritesAndWaits(const std::filesystem::path& file, int reportFd) {
    PrefsStore store(file);
    Runtime rt;
    rt.AddSubsystem(&store);
    Prefs::Scope scope(store);
    for (int i = 0; i < kKeys; ++i)
        Prefs::SetInt("key." + std::to_string(i), i);
    rt.Step(1.0f / 60.0f);
    Prefs::SetString("player.name", "child");
    Prefs::SetFloat("options.sfx", 0.75f);
    Prefs::DeleteKey("key.0");
    rt.Step(1.0f / 60.0f);
    Prefs::SetInt("uncommitted", 1);
    const char ok = store.CommitCount() == 2 ? 'y' : 'n';
    (void)!::write(reportFd, &ok, 1);
    for (;;)
        ::pause();
}

TEST(PrefsDurability, CommittedFramesSurviveSigkill) {
    TempDir dir;
    const std::filesystem::path file = dir.Path() / "prefs.db";
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(fds[0]);
        ChildWritesAndWaits(file, fds[1]);
    }
    ::close(fds[1]);
    char report = 0;
    const ssize_t got = ::read(fds[0], &report, 1);
    ::close(fds[0]);
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_EQ(got, 1);
    EXPECT_EQ(report, 'y');
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGKILL);
    // Killed with the write-ahead log still open: the commits live in it, not in a clean close.
    EXPECT_TRUE(std::filesystem::exists(file.string() + "-wal"));

    {
        RawDb check(file);
        EXPECT_EQ(check.Column("PRAGMA integrity_check"), std::vector<std::string>{"ok"});
    }
    LogCapture log;
    PrefsStore reopened(file);
    ASSERT_TRUE(reopened.IsPersistent());
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_FALSE(reopened.HasKey("key.0"));
    for (int i = 1; i < kKeys; ++i)
        ASSERT_EQ(reopened.GetInt("key." + std::to_string(i), -1), i) << i;
    EXPECT_EQ(reopened.GetString("player.name"), "child");
    EXPECT_EQ(reopened.GetFloat("options.sfx"), 0.75f);
    EXPECT_FALSE(reopened.HasKey("uncommitted"));
}

} // namespace
