// Stores on a real file: what survives a reopen, when writes become visible, failed commits.

#include "PrefsTestSupport.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Subsystem.h"
#include "engine/prefs/Prefs.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace Engine;
using PrefsTest::RawDb;
using PrefsTest::TempDir;

namespace {

class PrefsFile : public ::testing::Test {
protected:
    // Must stay above file, whose initializer calls dir.Path(); members are built in the order
    // they are declared.
    TempDir dir;
    std::filesystem::path file = dir.Path() / "prefs.db";
};

TEST_F(PrefsFile, ValuesSurviveAReopen) {
    // Used as both key and value. It comes back unchanged only if quotes and SQL text are treated
    // as data and not as part of a statement.
    const std::string tricky = "it's \"quoted\"; DROP TABLE prefs; --";
    {
        PrefsStore s(file);
        ASSERT_TRUE(s.IsPersistent());
        s.SetInt("user.level", 12);
        // The lowest int, written as a subtraction because 2147483648 does not fit an int literal.
        s.SetInt("negative", -2147483647 - 1);
        s.SetFloat("options.music_volume", 0.1f);
        s.SetString("name", "Zoë 🎲");
        s.SetString(tricky, tricky);
        s.SetString("empty", "");
        s.SetInt("deleted.later", 1);
        EXPECT_TRUE(s.Commit());
        // The row is already in the file from the commit above, so this tests that a pending
        // deletion is written on close, not just pending values.
        s.DeleteKey("deleted.later");
        // Not committed explicitly: the destructor writes what is left.
    }
    LogCapture log;
    PrefsStore s(file);
    EXPECT_EQ(s.GetInt("user.level"), 12);
    EXPECT_EQ(s.GetInt("negative"), -2147483647 - 1);
    EXPECT_EQ(s.GetFloat("options.music_volume"), 0.1f); // bit-exact
    EXPECT_EQ(s.GetInt("options.music_volume", -1), -1); // type survives too
    EXPECT_EQ(s.GetString("name"), "Zoë 🎲");
    EXPECT_EQ(s.GetString(tricky), tricky);
    // GetString gives an empty string for an absent key as well, so only HasKey shows that the
    // empty value was stored.
    EXPECT_TRUE(s.HasKey("empty"));
    EXPECT_FALSE(s.HasKey("deleted.later"));
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(PrefsFile, DeleteAllThenWritesInTheSameFrame) {
    {
        PrefsStore s(file);
        s.SetInt("a", 1);
        s.SetInt("b", 2);
        s.Commit();
        // a and b are already on disk and c is not. The second commit has to clear the old rows
        // before it writes c, or c would be lost with them.
        s.DeleteAll();
        s.SetInt("c", 3);
        s.Commit();
    }
    PrefsStore s(file);
    EXPECT_FALSE(s.HasKey("a"));
    EXPECT_FALSE(s.HasKey("b"));
    EXPECT_EQ(s.GetInt("c"), 3);
}

TEST_F(PrefsFile, OneTransactionAtTheEndOfEachFrame) {
    PrefsStore store(file); // outlives the runtime, whose shutdown commits it
    Runtime rt;
    rt.AddSubsystem(&store);
    Prefs::Scope scope(store);
    // A separate connection sees committed rows only, so it tells what is in the file from what
    // the store holds in memory.
    RawDb other(file);

    // Writes five keys in each frame, with the frame number as their value, so the row count and
    // the commit count can be told apart.
    struct Writer : Component {
        int frame = 0;
        void Update() override {
            ++frame;
            for (int i = 0; i < 5; ++i)
                Prefs::SetInt("frame.key" + std::to_string(i), frame);
        }
    };
    auto* writer = rt.CreateObject("writer")->AddComponent<Writer>();
    rt.Step(1.0f / 60.0f);
    // Five writes in one frame make one commit, not five.
    EXPECT_EQ(store.CommitCount(), 1u);
    EXPECT_EQ(other.RowCount(), 5);

    // Written outside the frame: invisible to others until this frame ends.
    Prefs::SetString("menu.choice", "bank");
    EXPECT_EQ(other.Column("SELECT count(*) FROM prefs WHERE key = 'menu.choice'").at(0), "0");
    rt.Step(1.0f / 60.0f);
    // The text set between the frames and the five rewritten keys share the second commit.
    EXPECT_EQ(store.CommitCount(), 2u);
    EXPECT_EQ(other.Column("SELECT value FROM prefs WHERE key = 'frame.key4'").at(0), "2");
    EXPECT_EQ(other.Column("SELECT value FROM prefs WHERE key = 'menu.choice'").at(0), "bank");

    // Frames without changes (or rewriting equal values) commit nothing.
    rt.Destroy(writer);
    rt.Step(1.0f / 60.0f);
    // The second frame left 2 in this key, so the write changes nothing and the count stays at 2.
    Prefs::SetInt("frame.key0", 2);
    rt.Step(1.0f / 60.0f);
    EXPECT_EQ(store.CommitCount(), 2u);
}

// What a frame writes in Update (a completed level) is on disk before any subsystem draws that
// frame, so a kill after the player saw it never loses it; what drawing writes goes at the end.
TEST_F(PrefsFile, WritesOfAFrameAreOnDiskBeforeItIsDrawn) {
    PrefsStore store(file);
    Runtime rt;
    rt.AddSubsystem(&store);
    Prefs::Scope scope(store);

    struct Writer : Component {
        // Counts up from the default 0, so after frame n the value is n.
        void Update() override { Prefs::SetInt("level.done", Prefs::GetInt("level.done") + 1); }
    };
    // Draws first of all subsystems and looks at the file as another process would.
    struct Painter : Subsystem {
        explicit Painter(const std::filesystem::path& f) : other(f) {}
        int Order() const override { return -1000; }
        void Render() override {
            // Reads the file before writing anything itself, so what it sees was committed between
            // Update and this call.
            seen = other.Column("SELECT value FROM prefs WHERE key = 'level.done'");
            Prefs::SetInt("drawn", Prefs::GetInt("drawn") + 1);
        }
        RawDb other;
        std::vector<std::string> seen;
    } painter(file);
    rt.AddSubsystem(&painter);
    rt.CreateObject("writer")->AddComponent<Writer>();

    for (int frame = 1; frame <= 3; ++frame) {
        rt.Step(1.0f / 60.0f);
        // A commit made only at the end of the frame would leave this one frame behind, and empty
        // in the first.
        EXPECT_EQ(painter.seen, std::vector<std::string>{std::to_string(frame)}) << "frame " << frame;
        // Read after Step has returned, when the value written during Render has had its own
        // commit.
        EXPECT_EQ(painter.other.Column("SELECT value FROM prefs WHERE key = 'drawn'"),
                  std::vector<std::string>{std::to_string(frame)});
    }
    // painter is declared after rt and so destroyed before it; without this, the runtime would be
    // left with a pointer to a dead subsystem.
    rt.RemoveSubsystem(&painter);
}

TEST_F(PrefsFile, SaveAndShutdownCommit) {
    PrefsStore store(file); // outlives the runtime, whose shutdown commits it
    Runtime rt;
    rt.AddSubsystem(&store);
    Prefs::Scope scope(store);
    RawDb other(file);

    Prefs::SetInt("saved.now", 1);
    // No frame has run, so the row can have reached the file only through this call.
    Prefs::Save();
    EXPECT_EQ(other.RowCount(), 1);
    Prefs::SetInt("at.quit", 1);
    rt.Shutdown();
    EXPECT_EQ(other.RowCount(), 2);
}

TEST_F(PrefsFile, AFailedCommitIsReportedOnceAndRetried) {
    PrefsStore store(file);
    RawDb other(file);
    // Takes the write lock at once, without waiting for a first write, so both commits below find
    // the database locked.
    other.Exec("BEGIN IMMEDIATE"); // another writer holds the lock
    LogCapture log;
    store.SetInt("coins", 50);
    // Placed between two writes of one key so that the retry has an order to keep: clear first,
    // then 60.
    store.DeleteAll();
    store.SetInt("coins", 60);
    EXPECT_FALSE(store.Commit());
    // Fails like the first, yet the log below holds a single error: the report is made once for a
    // run of failures.
    EXPECT_FALSE(store.Commit());
    EXPECT_EQ(log.Texts(LogLevel::Error),
              std::vector<std::string>{"Prefs: could not save preferences to '" + file.string() +
                                       "' (database is locked); will retry at the end of the next frame."});
    // Failed attempts are not counted, and reads are still answered with the latest value.
    EXPECT_EQ(store.CommitCount(), 0u);
    EXPECT_EQ(store.GetInt("coins"), 60);

    other.Exec("ROLLBACK");
    // Nothing was set again after the failures, so this succeeds with the changes the store kept
    // pending.
    EXPECT_TRUE(store.Commit());
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Prefs: saved preferences to '" + file.string() + "' again."));
    EXPECT_EQ(other.Column("SELECT value FROM prefs WHERE key = 'coins'").at(0), "60");
}

TEST(PrefsDefaultFile, LivesInTheUserDataDirectory) {
    TempDir home;
    const char* old = std::getenv("XDG_DATA_HOME");
    // Copied because setenv may invalidate the text that getenv returned. From here on, old only
    // tells whether the variable was set.
    const std::string saved = old ? old : "";
    ::setenv("XDG_DATA_HOME", home.Path().c_str(), 1);
    // Called while the variable points into the temporary directory. The environment is put back
    // before the checks, and an unset variable becomes unset again, not empty.
    const std::filesystem::path file = PrefsStore::DefaultFile();
    if (old)
        ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(file, home.Path() / "Tolvane" / "Tolvane" / "prefs.db");
    // The test made only the top directory, so DefaultFile has to create the two levels below it.
    EXPECT_TRUE(std::filesystem::is_directory(file.parent_path()));
}

} // namespace
