#include "engine/prefs/PrefsDatabase.h"

#include "engine/core/Log.h"
#include "engine/prefs/MoveAside.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Engine {

namespace {

constexpr const char* kCreateSchema =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL CHECK (kind BETWEEN 0 AND 2), "
    "value NOT NULL) WITHOUT ROWID";
constexpr const char* kSelectAll = "SELECT key, kind, value FROM prefs";

std::string Quoted(const std::filesystem::path& p) {
    return "'" + p.string() + "'";
}

// What keeps a file from serving as the store: its content (move it aside and start afresh) or
// the place it is in (nothing to repair from here).
enum class Problem { None, BadContent, Unusable };
struct Outcome {
    Problem problem = Problem::None;
    std::string reason;
};

bool IsContentError(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

// SQLite's message, plus the operating system's reason where the file system refused.
std::string ErrorText(sqlite3* db, int rc) {
    std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    const int primary = rc & 0xff;
    const bool fromOs = primary == SQLITE_CANTOPEN || primary == SQLITE_IOERR || primary == SQLITE_READONLY ||
                        primary == SQLITE_PERM || primary == SQLITE_FULL;
    const int os = db ? sqlite3_system_errno(db) : 0;
    if (fromOs && os != 0)
        text += ": " + std::string(std::strerror(os));
    return text;
}

Outcome Failed(sqlite3* db, int rc) {
    return {IsContentError(rc) ? Problem::BadContent : Problem::Unusable, ErrorText(db, rc)};
}

// Runs constant SQL that yields at most one row and reads its first column.
int QueryOne(sqlite3* db, const char* sql, std::string* text, sqlite3_int64* number) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    if (rc != SQLITE_OK)
        return rc;
    rc = sqlite3_step(st);
    if (rc == SQLITE_ROW) {
        if (text) {
            const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            *text = t ? t : "";
        }
        if (number)
            *number = sqlite3_column_int64(st, 0);
        rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
        rc = SQLITE_OK;
    }
    sqlite3_finalize(st);
    return rc;
}

bool HasUsablePrefsTable(sqlite3* db) {
    sqlite3_stmt* st = nullptr;
    const int rc = sqlite3_prepare_v2(db, kSelectAll, -1, &st, nullptr);
    sqlite3_finalize(st);
    return rc == SQLITE_OK;
}

// Checks that the file is a sound store of ours or an empty database to make one of. Read-only, so
// a foreign or broken file (and its write-ahead log) is moved aside exactly as it was found; read-
// write only when a hot rollback journal must be played back first (SQLite's own recovery needs
// to write for that, and refuses to read the file until it has).
Outcome Inspect(const std::filesystem::path& file, bool writable, bool& fresh) {
    sqlite3* db = nullptr;
    int rc =
        sqlite3_open_v2(file.c_str(), &db, writable ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY, nullptr);
    Outcome out = rc == SQLITE_OK ? Outcome{} : Failed(db, rc);
    auto ok = [&] { return out.problem == Problem::None; };
    sqlite3_int64 appId = 0, objects = 0;
    std::string check;
    if (ok() && (rc = QueryOne(db, "PRAGMA application_id", nullptr, &appId)) != SQLITE_OK)
        out = Failed(db, rc);
    if (ok() && (rc = QueryOne(db, "PRAGMA quick_check(1)", &check, nullptr)) != SQLITE_OK)
        out = Failed(db, rc);
    if (ok() && check != "ok")
        out = {Problem::BadContent, "integrity check failed: " + check};
    if (ok() && (rc = QueryOne(db, "SELECT count(*) FROM sqlite_schema", nullptr, &objects)) != SQLITE_OK)
        out = Failed(db, rc);
    fresh = appId == 0 && objects == 0;
    if (ok() && !fresh && appId != PrefsDatabase::kApplicationId)
        out = {Problem::BadContent, "it is not a Tolvane preference store"};
    if (ok() && !fresh && !HasUsablePrefsTable(db))
        out = {Problem::BadContent, "it has no usable prefs table"};
    sqlite3_close(db);
    return out;
}

// Puts a checked (or new) file in WAL mode with full syncs and gives a fresh one our schema.
Outcome Configure(sqlite3* db, bool fresh) {
    sqlite3_extended_result_codes(db, 1);
    std::string mode;
    if (int rc = QueryOne(db, "PRAGMA journal_mode = WAL", &mode, nullptr); rc != SQLITE_OK)
        return Failed(db, rc);
    if (mode != "wal")
        return {Problem::Unusable, "cannot switch it to WAL mode (journal mode stays '" + mode + "')"};
    if (int rc = sqlite3_exec(db, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr); rc != SQLITE_OK)
        return Failed(db, rc);
    if (!fresh)
        return {};
    const std::string create = std::string("BEGIN IMMEDIATE; ") + kCreateSchema +
                               "; PRAGMA application_id = " + std::to_string(PrefsDatabase::kApplicationId) +
                               "; PRAGMA user_version = " + std::to_string(PrefsDatabase::kSchemaVersion) +
                               "; COMMIT";
    if (int rc = sqlite3_exec(db, create.c_str(), nullptr, nullptr, nullptr); rc != SQLITE_OK) {
        Outcome out = Failed(db, rc);
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return out;
    }
    return {};
}

std::string LocalStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &local);
    return buffer;
}

std::nullptr_t ReportUnusable(const std::filesystem::path& file, const std::string& reason) {
    Log::Error("Prefs: cannot use the preference store " + Quoted(file) + " (" + reason +
               "); keeping preferences in memory for this session.");
    return nullptr;
}

bool Accessible(const std::filesystem::path& p, int mode) {
    return ::faccessat(AT_FDCWD, p.c_str(), mode, AT_EACCESS) == 0;
}

// Moves the bad file and its companions aside. A stale write-ahead log or rollback journal left
// behind would be replayed into the fresh store, so failing to move one is failing.
std::filesystem::path MoveStoreAside(const std::filesystem::path& file, std::error_code& error) {
    std::filesystem::path aside = MoveAside(file, LocalStamp(), error);
    if (aside.empty())
        return aside;
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        const std::filesystem::path from = file.string() + suffix;
        if (::access(from.c_str(), F_OK) == 0 && !RenameNoReplace(from, aside.string() + suffix, error))
            return {};
    }
    return aside;
}

// The files SQLite opens beside the store that it reads before anything else.
constexpr const char* kReadSideFiles[] = {"-wal", "-journal"};

// Whether `p` exists as something other than a regular file (a FIFO, a device, a directory).
// SQLite would block forever opening a FIFO, so these are refused before it sees them.
bool ExistsButNotRegular(const std::filesystem::path& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 && !S_ISREG(st.st_mode);
}

// What a rollback journal beside the store holds.
enum class Journal { None, Hot, Foreign };

Journal InspectJournal(const std::filesystem::path& journal) {
    // Every rollback journal SQLite writes starts with this; a zeroed or empty one is finished.
    static constexpr unsigned char kMagic[8] = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};
    const int fd = ::open(journal.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return Journal::None;
    unsigned char header[8] = {};
    const ssize_t n = ::read(fd, header, sizeof header);
    ::close(fd);
    if (n <= 0 || header[0] == 0)
        return Journal::None;
    return n == static_cast<ssize_t>(sizeof header) && std::memcmp(header, kMagic, sizeof header) == 0
               ? Journal::Hot
               : Journal::Foreign;
}

} // namespace

std::unique_ptr<PrefsDatabase> PrefsDatabase::Open(const std::filesystem::path& file) {
    std::filesystem::path dir = file.parent_path();
    if (dir.empty())
        dir = ".";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec)
        return ReportUnusable(file, "cannot create the directory " + Quoted(dir) + ": " + ec.message());
    // WAL mode creates its companion files next to the store, so the directory must be writable.
    if (!Accessible(dir, W_OK | X_OK))
        return ReportUnusable(file,
                              "the directory " + Quoted(dir) + " is not writable: " + std::strerror(errno));
    if (ExistsButNotRegular(file))
        return ReportUnusable(file, "it is not a regular file");
    for (const char* suffix : kReadSideFiles) {
        const std::filesystem::path side = file.string() + suffix;
        if (ExistsButNotRegular(side))
            return ReportUnusable(file, "its side file " + Quoted(side) + " is not a regular file");
    }
    if (Accessible(file, F_OK) && !Accessible(file, R_OK | W_OK))
        return ReportUnusable(file,
                              "the file is not readable and writable: " + std::string(std::strerror(errno)));

    // A journal SQLite did not write would stop every read of a sound store; it holds nothing to
    // recover, so it is kept aside (as found) and the store is used.
    const std::filesystem::path journal = file.string() + "-journal";
    Journal journalKind = InspectJournal(journal);
    if (journalKind == Journal::Foreign) {
        const std::filesystem::path journalAside = MoveAside(journal, LocalStamp(), ec);
        if (journalAside.empty())
            return ReportUnusable(file, "its rollback journal " + Quoted(journal) +
                                            " is not SQLite's and could not be moved aside: " + ec.message());
        Log::Error("Prefs: the rollback journal " + Quoted(journal) +
                   " beside the preference store is not SQLite's; moved it to " + Quoted(journalAside) +
                   " and kept the store.");
        journalKind = Journal::None;
    }

    std::string badReason; // of the file that was moved aside
    std::filesystem::path aside;
    for (int attempt = 0; attempt < 2; ++attempt) {
        bool fresh = true;
        const bool recover = journalKind == Journal::Hot && attempt == 0;
        Outcome outcome = Accessible(file, F_OK) ? Inspect(file, recover, fresh) : Outcome{};
        if (outcome.problem == Problem::None) {
            sqlite3* db = nullptr;
            const int rc =
                sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
            outcome = rc == SQLITE_OK ? Configure(db, fresh) : Failed(db, rc);
            std::unique_ptr<PrefsDatabase> store(new PrefsDatabase(file, db));
            if (outcome.problem == Problem::None && store->PrepareStatements(outcome.reason)) {
                if (!aside.empty())
                    Log::Error("Prefs: the preference store " + Quoted(file) + " is unusable (" + badReason +
                               "); moved it to " + Quoted(aside) + " and started a fresh store.");
                return store;
            }
            if (outcome.problem == Problem::None)
                outcome.problem = Problem::Unusable;
        }
        if (outcome.problem == Problem::Unusable || !aside.empty()) {
            if (!aside.empty())
                outcome.reason = "moved the bad store to " + Quoted(aside) + " (" + badReason +
                                 "), but a fresh one failed too: " + outcome.reason;
            return ReportUnusable(file, outcome.reason);
        }
        badReason = outcome.reason;
        aside = MoveStoreAside(file, ec);
        if (aside.empty()) {
            Log::Error("Prefs: the preference store " + Quoted(file) + " is unusable (" + badReason +
                       ") and could not be moved aside: " + ec.message() +
                       "; keeping preferences in memory for this session.");
            return nullptr;
        }
    }
    return nullptr;
}

std::unique_ptr<PrefsDatabase> PrefsDatabase::Reconnect(const std::filesystem::path& file,
                                                        std::string& error) {
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    const Outcome outcome = rc == SQLITE_OK ? Configure(db, false) : Failed(db, rc);
    std::unique_ptr<PrefsDatabase> store(new PrefsDatabase(file, db));
    if (outcome.problem != Problem::None) {
        error = outcome.reason;
        return nullptr;
    }
    if (!store->PrepareStatements(error))
        return nullptr;
    return store;
}

PrefsDatabase::~PrefsDatabase() {
    for (sqlite3_stmt* st : {m_begin, m_commit, m_rollback, m_upsert, m_delete, m_deleteAll, m_selectAll})
        sqlite3_finalize(st);
    sqlite3_close(m_db);
}

bool PrefsDatabase::PrepareStatements(std::string& error) {
    const std::pair<sqlite3_stmt**, const char*> statements[] = {
        {&m_begin, "BEGIN IMMEDIATE"},
        {&m_commit, "COMMIT"},
        {&m_rollback, "ROLLBACK"},
        {&m_upsert, "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
                    "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value"},
        {&m_delete, "DELETE FROM prefs WHERE key = ?1"},
        {&m_deleteAll, "DELETE FROM prefs"},
        {&m_selectAll, kSelectAll},
    };
    for (const auto& [target, sql] : statements) {
        const int rc = sqlite3_prepare_v3(m_db, sql, -1, SQLITE_PREPARE_PERSISTENT, target, nullptr);
        if (rc != SQLITE_OK) {
            error = ErrorText(m_db, rc);
            return false;
        }
    }
    return true;
}

bool PrefsDatabase::Step(sqlite3_stmt* statement, std::string& error) {
    const int rc = sqlite3_step(statement);
    const bool ok = rc == SQLITE_DONE || rc == SQLITE_ROW;
    if (!ok)
        error = ErrorText(m_db, rc);
    sqlite3_reset(statement);
    return ok;
}

bool PrefsDatabase::Load(const std::function<void(std::string key, PrefsValue value)>& sink,
                         std::string& error) {
    int rc;
    while ((rc = sqlite3_step(m_selectAll)) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_selectAll, 0));
        std::string key(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(m_selectAll, 0)));
        switch (sqlite3_column_int(m_selectAll, 1)) {
        case 0:
            sink(std::move(key), static_cast<std::int32_t>(sqlite3_column_int(m_selectAll, 2)));
            break;
        case 1:
            sink(std::move(key), static_cast<float>(sqlite3_column_double(m_selectAll, 2)));
            break;
        default: {
            const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(m_selectAll, 2));
            sink(std::move(key), std::string(value ? value : "",
                                             static_cast<std::size_t>(sqlite3_column_bytes(m_selectAll, 2))));
            break;
        }
        }
    }
    if (rc != SQLITE_DONE)
        error = ErrorText(m_db, rc);
    sqlite3_reset(m_selectAll);
    return rc == SQLITE_DONE;
}

bool PrefsDatabase::Commit(bool clearAll, const std::vector<Change>& changes, std::string& error) {
    if (!Step(m_begin, error))
        return false;
    bool ok = !clearAll || Step(m_deleteAll, error);
    for (const Change& change : changes) {
        if (!ok)
            break;
        sqlite3_stmt* st = change.value ? m_upsert : m_delete;
        sqlite3_bind_text(st, 1, change.key->data(), static_cast<int>(change.key->size()), SQLITE_STATIC);
        if (change.value) {
            sqlite3_bind_int(st, 2, static_cast<int>(change.value->index()));
            if (const auto* i = std::get_if<std::int32_t>(change.value))
                sqlite3_bind_int(st, 3, *i);
            else if (const auto* f = std::get_if<float>(change.value))
                sqlite3_bind_double(st, 3, *f);
            else {
                const auto& s = std::get<std::string>(*change.value);
                sqlite3_bind_text(st, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
            }
        }
        ok = Step(st, error);
        sqlite3_clear_bindings(st);
    }
    if (ok)
        ok = Step(m_commit, error);
    if (!ok && !sqlite3_get_autocommit(m_db)) {
        std::string ignored;
        Step(m_rollback, ignored);
    }
    return ok;
}

} // namespace Engine
