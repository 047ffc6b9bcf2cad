#pragma once
// The SQLite file behind a PrefsStore: opening (with recovery from a bad file), loading every entry,
// and writing one batch of changes as one transaction.
//
// The file is in WAL mode with synchronous=FULL: once Commit() returns true the batch is in the
// write-ahead log and synced, so neither a killed process nor a power cut loses it, and a crash in
// the middle of a commit leaves the previous state intact.

#include "engine/prefs/PrefsValue.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace Engine {

class PrefsDatabase {
public:
    // Marks a database as a Tolvane preference store ("Tolv").
    static constexpr int kApplicationId = 0x546F6C76;
    static constexpr int kSchemaVersion = 1;

    // Opens or creates the store at `file`. A file that is not a database, fails its integrity
    // check or belongs to another program is moved aside and replaced by a fresh store. Returns
    // null when no usable file can be had (unwritable place, failed move); each case is logged
    // once as an error.
    static std::unique_ptr<PrefsDatabase> Open(const std::filesystem::path& file);
    // A new connection to a store Open() already checked, without checking or moving anything: a
    // connection that once failed on a side file (a "-shm" it could not create) stays read-only,
    // so retries after the cause is gone need a new one. Null, with `error`, when it fails too.
    static std::unique_ptr<PrefsDatabase> Reconnect(const std::filesystem::path& file, std::string& error);
    ~PrefsDatabase();
    PrefsDatabase(const PrefsDatabase&) = delete;
    PrefsDatabase& operator=(const PrefsDatabase&) = delete;

    // Calls `sink` for every stored entry; false (with `error`) when reading failed.
    bool Load(const std::function<void(std::string key, PrefsValue value)>& sink, std::string& error);

    struct Change {
        const std::string* key;
        const PrefsValue* value; // null deletes the key
    };
    // One transaction: delete every entry first when `clearAll`, then apply `changes`.
    // On failure nothing of the batch is stored and `error` says why.
    bool Commit(bool clearAll, const std::vector<Change>& changes, std::string& error);

    const std::filesystem::path& File() const { return m_file; }

private:
    PrefsDatabase(std::filesystem::path file, sqlite3* db) : m_file(std::move(file)), m_db(db) {}
    bool PrepareStatements(std::string& error);
    bool Step(sqlite3_stmt* statement, std::string& error);

    std::filesystem::path m_file;
    sqlite3* m_db;
    sqlite3_stmt* m_begin = nullptr;
    sqlite3_stmt* m_commit = nullptr;
    sqlite3_stmt* m_rollback = nullptr;
    sqlite3_stmt* m_upsert = nullptr;
    sqlite3_stmt* m_delete = nullptr;
    sqlite3_stmt* m_deleteAll = nullptr;
    sqlite3_stmt* m_selectAll = nullptr;
};

} // namespace Engine
