// Bad store files are moved aside (bytes intact) and replaced; unwritable places fall back to
// memory. Each case is reported by one exact error line.

#include "PrefsTestSupport.h"

#include "engine/core/Log.h"
#include "engine/prefs/MoveAside.h"
#include "engine/prefs/PrefsStore.h"

#include <gtest/gtest.h>

#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

using namespace Engine;
using PrefsTest::RawDb;
using PrefsTest::ReadBytes;
using PrefsTest::TempDir;
using PrefsTest::WriteBytes;

namespace {

// Quotes a path the way the log messages do; the expected texts are compared character by
// character.
std::string Q(const std::filesystem::path& p) {
    return "'" + p.string() + "'";
}

// The files "<store>.bad-*" in the store's directory, without WAL companions.
std::vector<std::filesystem::path> AsideFiles(const std::filesystem::path& file) {
    std::vector<std::filesystem::path> out;
    // Built from the whole file name, so a journal moved aside as "prefs.db-journal.bad-..." does
    // not match "prefs.db.bad-".
    const std::string prefix = file.filename().string() + ".bad-";
    for (const auto& e : std::filesystem::directory_iterator(file.parent_path())) {
        const std::string name = e.path().filename().string();
        if (name.starts_with(prefix) && !name.ends_with("-wal") && !name.ends_with("-shm"))
            out.push_back(e.path());
    }
    // Directory order is unspecified, so callers check that there is exactly one entry before they
    // use the first.
    return out;
}

// The full error line for a replaced store. It has to match the store's wording exactly, so a
// change there needs the same change here.
std::string MovedMessage(const std::filesystem::path& file, const std::string& reason,
                         const std::filesystem::path& aside) {
    return "Prefs: the preference store " + Q(file) + " is unusable (" + reason + "); moved it to " +
           Q(aside) + " and started a fresh store.";
}

// The full error line for a store that falls back to memory, under the same exact match.
std::string MemoryMessage(const std::filesystem::path& file, const std::string& reason) {
    return "Prefs: cannot use the preference store " + Q(file) + " (" + reason +
           "); keeping preferences in memory for this session.";
}

// The fresh store that replaced a bad file works and persists.
void ExpectFreshStoreWorks(const std::filesystem::path& file) {
    {
        PrefsStore s(file);
        // A failed ASSERT leaves just this helper, and the calling test goes on.
        ASSERT_TRUE(s.IsPersistent());
        EXPECT_FALSE(s.HasKey("score"));
        // Written when the store closes at the end of the block; the second store then has to read
        // it from the file.
        s.SetInt("score", 10);
    }
    // Starts after the first store has closed, so it covers the reopening alone.
    LogCapture log;
    PrefsStore s(file);
    EXPECT_EQ(s.GetInt("score"), 10);
    EXPECT_TRUE(log.Entries().empty());
}

// One way a store file can be bad. name becomes part of the test's name, make creates the file at
// a path where nothing exists yet, and reason is the text expected in the brackets of the log
// line.
struct BadFile {
    const char* name;
    void (*make)(const std::filesystem::path&);
    const char* reason;
};

void MakeGarbage(const std::filesystem::path& f) {
    std::string bytes;
    // A fixed pattern, the same in each run: 11, 48, 85 and so on. It does not begin with the
    // header SQLite looks for, so the file is refused as no database at all.
    for (int i = 0; i < 3000; ++i)
        bytes += static_cast<char>((i * 37 + 11) % 256);
    WriteBytes(f, bytes);
}
void MakeForeignTables(const std::filesystem::path& f) {
    // A healthy database of some other program. The temporary connection closes at the end of the
    // statement, so the file is complete when the test reads its bytes.
    RawDb(f).Exec(
        "CREATE TABLE scores (id INTEGER PRIMARY KEY, points INTEGER); INSERT INTO scores VALUES (1, 5)");
}
void MakeForeignAppId(const std::filesystem::path& f) {
    // Has a table with the right name, so it is the application id that must give it away.
    RawDb(f).Exec(
        "PRAGMA application_id = 42; CREATE TABLE prefs (key TEXT PRIMARY KEY, kind INTEGER, value)");
}
void MakeOursWithoutTable(const std::filesystem::path& f) {
    // Carries the id the store accepts, which takes it past the ownership check to the one for the
    // prefs table.
    RawDb(f).Exec("PRAGMA application_id = " + std::to_string(0x546F6C76) + "; CREATE TABLE other (x)");
}

class PrefsBadFile : public ::testing::TestWithParam<BadFile> {};

TEST_P(PrefsBadFile, IsMovedAsideAndReplaced) {
    TempDir dir;
    const auto file = dir.Path() / "prefs.db";
    GetParam().make(file);
    // Taken before the store sees the file, to show later that moving it changed no byte.
    const std::string original = ReadBytes(file);
    {
        LogCapture log;
        PrefsStore s(file);
        EXPECT_TRUE(s.IsPersistent());
        // The new name has a part the test cannot predict, so the file is looked up and its path
        // is then used in the expected message.
        const auto aside = AsideFiles(file);
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ReadBytes(aside[0]), original);
        // Without a level, Texts covers the whole log, so this one line must be all that was
        // reported.
        EXPECT_EQ(log.Texts(), std::vector<std::string>{MovedMessage(file, GetParam().reason, aside[0])});
    }
    ExpectFreshStoreWorks(file);
    // Still one: opening the replacement twice moved nothing further aside.
    EXPECT_EQ(AsideFiles(file).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PrefsBadFile,
    ::testing::Values(BadFile{"Garbage", MakeGarbage, "file is not a database"},
                      BadFile{"ForeignTables", MakeForeignTables, "it is not a Tolvane preference store"},
                      BadFile{"ForeignAppId", MakeForeignAppId, "it is not a Tolvane preference store"},
                      BadFile{"NoPrefsTable", MakeOursWithoutTable, "it has no usable prefs table"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PrefsRecovery, ACorruptedPageFailsTheIntegrityCheck) {
    TempDir dir;
    const auto file = dir.Path() / "prefs.db";
    {
        PrefsStore s(file);
        // About 400 * 80 = 32,000 bytes of values, enough to spread the table over several
        // 4096-byte pages.
        for (int i = 0; i < 400; ++i)
            s.SetString("key." + std::to_string(i), std::string(80, 'v'));
    }
    // With no log left beside it, the main file holds all the data, and damage done there cannot
    // be hidden by newer pages in the log.
    ASSERT_FALSE(std::filesystem::exists(file.string() + "-wal")); // checkpointed on close
    std::string bytes = ReadBytes(file);
    ASSERT_GT(bytes.size(), 3u * 4096u);
    // Offsets 4104 to 8191. Page 1 and the start of page 2 stay intact, so the file still opens as
    // a database and the damage shows only when the table's structure is checked.
    for (std::size_t i = 4096 + 8; i < 2 * 4096; ++i) // page 2, the table's root, past its header
        bytes[i] = static_cast<char>(0xA5);
    WriteBytes(file, bytes);

    LogCapture log;
    {
        PrefsStore s(file);
        EXPECT_TRUE(s.IsPersistent());
        // The key was in the damaged file; the replacement starts empty and salvages nothing.
        EXPECT_FALSE(s.HasKey("key.1"));
    }
    const auto aside = AsideFiles(file);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadBytes(aside[0]), bytes);
    ASSERT_EQ(log.Texts().size(), 1u);
    const std::string text = log.Texts()[0];
    // The reason in the middle is left unchecked, because its wording comes from SQLite's own
    // report of the damage.
    EXPECT_TRUE(text.starts_with("Prefs: the preference store " + Q(file) + " is unusable (")) << text;
    EXPECT_TRUE(text.ends_with("); moved it to " + Q(aside[0]) + " and started a fresh store.")) << text;
    ExpectFreshStoreWorks(file);
}

TEST(PrefsRecovery, ABadWriteAheadLogMovesWithItsStore) {
    TempDir dir;
    const auto file = dir.Path() / "prefs.db";
    MakeGarbage(file);
    // Left in place, this log would lie beside the fresh store under the name SQLite expects for
    // that store's own log.
    WriteBytes(file.string() + "-wal", "stale log");
    LogCapture log;
    PrefsStore s(file);
    const auto aside = AsideFiles(file);
    ASSERT_EQ(aside.size(), 1u);
    // The log keeps its suffix after the store's new name, so the two still belong together.
    EXPECT_EQ(ReadBytes(aside[0].string() + "-wal"), "stale log");
}

TEST(MoveAside, NeverOverwritesAnEarlierFile) {
    TempDir dir;
    const auto file = dir.Path() / "prefs.db";
    WriteBytes(file, "second");
    // Takes the name the call below would choose first, so the file has to get the suffix "-2".
    WriteBytes(dir.Path() / "prefs.db.bad-20260102-030405", "first");
    std::error_code ec;
    const auto aside = MoveAside(file, "20260102-030405", ec);
    EXPECT_FALSE(ec);
    EXPECT_EQ(aside, dir.Path() / "prefs.db.bad-20260102-030405-2");
    EXPECT_EQ(ReadBytes(aside), "second");
    EXPECT_EQ(ReadBytes(dir.Path() / "prefs.db.bad-20260102-030405"), "first");
    EXPECT_FALSE(std::filesystem::exists(file));

    // The source is gone after the first move: the result is an empty path and ec holds the
    // reason.
    EXPECT_TRUE(MoveAside(file, "20260102-030405", ec).empty());
    EXPECT_EQ(ec, std::errc::no_such_file_or_directory);
}

// Makes permission bits bind for root too, by dropping the capabilities that bypass them.
class PermissionsApply {
public:
    PermissionsApply() {
        // For other users the permission bits already apply; m_active stays false and the
        // destructor does nothing.
        if (::geteuid() != 0)
            return;
        // Process id 0 means the calling thread. This version of the interface passes the sets as
        // two 32-bit halves, hence the arrays of two.
        m_header = {_LINUX_CAPABILITY_VERSION_3, 0};
        m_active = ::syscall(SYS_capget, &m_header, m_saved) == 0;
        if (!m_active)
            return;
        __user_cap_data_struct reduced[2] = {m_saved[0], m_saved[1]};
        // Both capabilities have numbers below 32 and so lie in the first half. Only the effective
        // set is reduced; the permitted set keeps them, which is what allows the destructor to
        // raise them again.
        reduced[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        m_active = ::syscall(SYS_capset, &m_header, reduced) == 0;
    }
    ~PermissionsApply() {
        if (m_active)
            ::syscall(SYS_capset, &m_header, m_saved);
    }
    // A copy would restore the capabilities a second time, perhaps while another guard still needs
    // them dropped.
    PermissionsApply(const PermissionsApply&) = delete;
    PermissionsApply& operator=(const PermissionsApply&) = delete;

private:
    __user_cap_header_struct m_header{};
    __user_cap_data_struct m_saved[2]{};
    // True once the reduced set is in force, so there is something to restore.
    bool m_active = false;
};

// A store that could not be placed still serves the session, and says so exactly once.
void ExpectMemoryStore(const std::filesystem::path& file, const std::string& reason) {
    LogCapture log;
    PrefsStore s(file);
    EXPECT_FALSE(s.IsPersistent());
    EXPECT_EQ(s.Trouble(), SaveTrouble::Unusable) << "the game tells the player";
    s.SetInt("coins", 5);
    EXPECT_EQ(s.GetInt("coins"), 5);
    // A memory store has nothing to write, and that counts as success, not as a failed save.
    EXPECT_TRUE(s.Commit());
    // Ending a frame must not repeat the error; the log is checked after it for that reason.
    s.EndFrame();
    EXPECT_EQ(log.Texts(LogLevel::Error), std::vector<std::string>{MemoryMessage(file, reason)});
}

TEST(PrefsRecovery, DirectoryThatCannotBeCreated) {
    TempDir dir;
    // A regular file in the middle of the path makes creating the directory fail for root too, so
    // this test needs no PermissionsApply.
    WriteBytes(dir.Path() / "blocker", "a file where a directory should be");
    const auto file = dir.Path() / "blocker" / "sub" / "prefs.db";
    ExpectMemoryStore(file, "cannot create the directory " + Q(dir.Path() / "blocker" / "sub") +
                                ": Not a directory");
}

TEST(PrefsRecovery, ReadOnlyDirectory) {
    TempDir dir;
    const auto data = dir.Path() / "data";
    std::filesystem::create_directory(data);
    // Read and execute still allow listing and entering the directory; creating a file in it is
    // what fails.
    std::filesystem::permissions(data,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    // Declared after dir, so the capabilities are back before the temporary directory is removed.
    PermissionsApply apply;
    ExpectMemoryStore(data / "prefs.db", "the directory " + Q(data) + " is not writable: Permission denied");
    EXPECT_FALSE(std::filesystem::exists(data / "prefs.db"));
}

TEST(PrefsRecovery, ReadOnlyFileIsLeftAlone) {
    TempDir dir;
    const auto file = dir.Path() / "prefs.db";
    {
        PrefsStore s(file);
        s.SetInt("kept", 1);
    }
    const std::string before = ReadBytes(file);
    // Set after the store has closed; the file is a good store that merely cannot be written.
    std::filesystem::permissions(file, std::filesystem::perms::owner_read);
    {
        PermissionsApply apply;
        ExpectMemoryStore(file, "the file is not readable and writable: Permission denied");
    }
    // Missing permission is no sign of damage, so the file must be neither changed nor moved
    // aside.
    EXPECT_EQ(ReadBytes(file), before);
    EXPECT_TRUE(AsideFiles(file).empty());
}

} // namespace

namespace {

// What a crash in the middle of a rollback-journal transaction leaves: the store with some of
// the transaction's pages written and the hot journal that undoes them. Made from a store that
// holds "level" = 5, with "level" = 6 and many big rows written but never committed.
void MakeInterruptedTransaction(const std::filesystem::path& file, const std::filesystem::path& snapshot) {
    {
        PrefsStore s(file);
        s.SetInt("level", 5);
    }
    RawDb db(file);
    // Leaving WAL mode makes SQLite keep a rollback journal, and a cache of two pages forces
    // changed pages into the file before any commit.
    db.Exec("PRAGMA journal_mode = DELETE; PRAGMA cache_size = 2; BEGIN IMMEDIATE; "
            "UPDATE prefs SET value = 6 WHERE key = 'level'");
    // 200 rows of 500 characters make about 100,000 bytes, far more than two pages can hold.
    for (int i = 0; i < 200; ++i)
        db.Exec("INSERT INTO prefs VALUES ('junk." + std::to_string(i) + "', 2, '" + std::string(500, 'j') +
                "')");
    // The small cache has spilled pages into the store: copy both files as a kill would leave them.
    std::filesystem::copy_file(file, snapshot);
    // SQLite finds a journal by its store's name, so the copy is named after the snapshot. It has
    // to be made before the rollback, which deletes the original journal.
    std::filesystem::copy_file(file.string() + "-journal", snapshot.string() + "-journal");
    db.Exec("ROLLBACK");
}

} // namespace

TEST(PrefsRecovery, AHotJournalIsRolledBackAndTheStoreUsed) {
    TempDir dir;
    const auto snapshot = dir.Path() / "prefs.db";
    MakeInterruptedTransaction(dir.Path() / "original.db", snapshot);
    // An empty journal would undo nothing, and the test would then prove nothing.
    ASSERT_NE(ReadBytes(snapshot.string() + "-journal").size(), 0u);

    LogCapture log;
    {
        PrefsStore s(snapshot);
        EXPECT_TRUE(s.IsPersistent());
        // The interrupted transaction had set 6; getting 5 shows that the journal was applied
        // before the store read its values.
        EXPECT_EQ(s.GetInt("level"), 5);
        EXPECT_FALSE(s.HasKey("junk.0"));
        s.SetInt("level", 7);
    }
    // The message is evaluated only if the check fails, when there is a log line for front() to
    // return.
    EXPECT_TRUE(log.Entries().empty()) << log.Texts().front();
    EXPECT_TRUE(AsideFiles(snapshot).empty());
    EXPECT_FALSE(std::filesystem::exists(snapshot.string() + "-journal"));
    // Opens the file once more, to show that the store was writable after the rollback and kept
    // the new value.
    EXPECT_EQ(PrefsStore(snapshot).GetInt("level"), 7);
}

TEST(PrefsRecovery, AForeignJournalIsMovedAsideAndTheStoreUsed) {
    TempDir dir;
    const auto file = dir.Path() / "prefs.db";
    {
        PrefsStore s(file);
        s.SetInt("level", 5);
    }
    const auto journal = std::filesystem::path(file.string() + "-journal");
    WriteBytes(journal, "not a journal at all, just bytes that happen to be here");

    LogCapture log;
    PrefsStore s(file);
    EXPECT_TRUE(s.IsPersistent());
    // The store itself was sound, so its data must survive the odd file beside it.
    EXPECT_EQ(s.GetInt("level"), 5);
    std::vector<std::filesystem::path> aside;
    // AsideFiles looks for the store's own name, so the moved journal is searched for here by its
    // longer prefix.
    for (const auto& e : std::filesystem::directory_iterator(dir.Path()))
        if (e.path().filename().string().starts_with("prefs.db-journal.bad-"))
            aside.push_back(e.path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadBytes(aside[0]), "not a journal at all, just bytes that happen to be here");
    EXPECT_EQ(log.Texts(),
              std::vector<std::string>{"Prefs: the rollback journal " + Q(journal) +
                                       " beside the preference store is not SQLite's; moved it to " +
                                       Q(aside[0]) + " and kept the store."});
    // Writing needs the journal's name to be free or unused, so a commit shows that nothing still
    // blocks the store.
    s.SetInt("level", 6);
    EXPECT_TRUE(s.Commit());
}

// SQLite would wait forever opening a FIFO; such a store (or side file) is refused up front.
TEST(PrefsRecovery, FilesThatAreNotRegularAreRefusedWithoutOpening) {
    struct Case {
        const char* suffix; // "" for the store itself
        bool fifo;          // otherwise a directory
        std::string reason; // with <side> for the side file's quoted path
    };
    const std::vector<Case> cases = {
        {"", true, "it is not a regular file"},
        {"", false, "it is not a regular file"},
        {"-wal", true, "its side file <side> is not a regular file"},
        {"-journal", true, "its side file <side> is not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.suffix) + (c.fifo ? " fifo" : " directory"));
        TempDir dir;
        const auto file = dir.Path() / "prefs.db";
        // A side file is looked at beside an existing store, so one is made first. It closes at
        // the end of the block and leaves the side file's name free; with an empty suffix the
        // store's own path must stay unused.
        if (*c.suffix) {
            PrefsStore s(file);
            s.SetInt("level", 5);
        }
        const std::filesystem::path odd = file.string() + c.suffix;
        if (c.fifo)
            ASSERT_EQ(::mkfifo(odd.c_str(), 0600), 0);
        else
            std::filesystem::create_directory(odd);
        // A copy, because the placeholder gets a path that differs for each temporary directory.
        std::string reason = c.reason;
        if (const auto at = reason.find("<side>"); at != std::string::npos)
            reason.replace(at, 6, Q(odd));
        // A store that opened the FIFO would hang here instead of failing a check.
        ExpectMemoryStore(file, reason);
    }
}
