#pragma once
// The preference store behind `Prefs`: typed values by key, read from memory. Writes mark their
// key dirty; Commit() writes every dirty key to the SQLite file in one transaction.
// As a Subsystem it commits before the frame is drawn (so progress the player is shown as done,
// a completed level, is on disk before it is seen), again at the end of the frame for anything
// written while drawing, and at shutdown (register it with the Runtime); Prefs::Save() commits at
// once. A kill thus loses at most the frame being made, never one already shown.
//
// A store made without a file (or whose file could not be used, which is logged once) keeps its
// values in memory only. A failed commit is logged (once until a commit succeeds again) and its
// keys stay dirty, so every frame retries. Trouble() tells the game, so it can tell the player.

#include "engine/core/Subsystem.h"
#include "engine/prefs/PrefsValue.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace Engine {

class PrefsDatabase;

// Whether what the player does is being saved.
enum class SaveTrouble {
    None,     // saved (or in memory by choice: no file was given)
    Retrying, // commits fail (a side file that cannot be written, a full disk...); retried every frame
    Unusable, // the file given could not be used: this session lives in memory only
};

class PrefsStore : public Subsystem {
public:
    static constexpr const char* kFileName = "prefs.db";

    // In memory only.
    PrefsStore();
    // Opens (or creates) the store file and loads it; an empty path means in memory only.
    explicit PrefsStore(const std::filesystem::path& file);
    // Commits what is still dirty.
    ~PrefsStore() override;
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    // "prefs.db" in the user's data directory (SDL_GetPrefPath("Tolvane", "Tolvane")); empty, with
    // an error logged, when there is none.
    static std::filesystem::path DefaultFile();

    // A read with another type than the key holds gives the default.
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    // Copies a string value into `out` (reusing its capacity); false, `out` untouched, when the key
    // is absent or holds another type.
    bool ReadString(std::string_view key, std::string& out) const;
    // A write replaces the key's value and type.
    void SetInt(std::string_view key, std::int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes every change since the last commit in one transaction. True when nothing is left
    // to write (always for a store in memory).
    bool Commit();

    // Backed by its file (also while a failing connection is being made anew).
    bool IsPersistent() const { return m_db != nullptr || m_reconnecting; }
    SaveTrouble Trouble() const;
    // The file given at construction (empty for a store in memory).
    const std::filesystem::path& File() const { return m_file; }
    // While commits fail, every this many failed attempts the connection is made anew.
    static constexpr int kReconnectEvery = 30;

    // Transactions committed so far (diagnostics).
    std::uint64_t CommitCount() const { return m_commits; }

    // After other subsystems, so what they write at the end of a frame or at quit is included.
    int Order() const override { return 1000; }
    void BeforeRender() override { Commit(); }
    void EndFrame() override { Commit(); }
    void Shutdown() override { Commit(); }

private:
    void Set(std::string_view key, PrefsValue value);
    void MarkDirty(std::string_view key);

    std::map<std::string, PrefsValue, std::less<>> m_values;
    std::set<std::string, std::less<>> m_dirty;
    bool m_clearAll = false;
    std::filesystem::path m_file;
    std::unique_ptr<PrefsDatabase> m_db;
    std::uint64_t m_commits = 0;
    bool m_commitFailing = false;
    int m_failedCommits = 0;     // in a row
    bool m_reconnecting = false; // the connection was closed to be made anew
};

} // namespace Engine
