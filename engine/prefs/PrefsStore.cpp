/*
 * Answers reads from a map filled once when the file is opened, and carries changes back to the
 * file in batches. A write or deletion alters m_values at once and notes just the key in m_dirty;
 * Commit() looks up what each noted key holds by then, so ten writes to one key between commits
 * become one row. m_clearAll stands for a pending wipe that goes ahead of the noted keys. Without
 * a database no key is noted and Commit() returns at once.
 */
#include "engine/prefs/PrefsStore.h"

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsDatabase.h"

#include <SDL.h>

#include <vector>

namespace Engine {

PrefsStore::PrefsStore() = default;

PrefsStore::PrefsStore(const std::filesystem::path& file) : m_file(file) {
    if (file.empty())
        return;
    m_db = PrefsDatabase::Open(file);
    // m_file stays set while m_db is null, which is how Trouble() tells an unusable file from a
    // store kept in memory by choice.
    if (!m_db)
        return;
    std::string error;
    const bool loaded = m_db->Load(
        [this](std::string key, PrefsValue value) { m_values.emplace(std::move(key), std::move(value)); },
        error);
    if (!loaded) {
        // Writing on top of a store we could not read would lose its other keys.
        Log::Error("Prefs: cannot read the preference store '" + file.string() + "' (" + error +
                   "); keeping preferences in memory for this session.");
        // Drops the entries that arrived before the read failed. Releasing m_db then makes
        // IsPersistent() false, so later commits leave the file alone.
        m_values.clear();
        m_db.reset();
    }
}

PrefsStore::~PrefsStore() {
    Commit();
    Prefs::Forget(this);
}

std::filesystem::path PrefsStore::DefaultFile() {
    char* dir = SDL_GetPrefPath("Tolvane", "Tolvane");
    if (!dir) {
        Log::Error(std::string("Prefs: no user data directory for the preference store (") + SDL_GetError() +
                   "); keeping preferences in memory for this session.");
        return {};
    }
    std::filesystem::path file = std::filesystem::path(dir) / kFileName;
    // SDL allocated the string, so SDL frees it, and only after the path above has copied it.
    SDL_free(dir);
    return file;
}

std::int32_t PrefsStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    auto it = m_values.find(key);
    const auto* v = it == m_values.end() ? nullptr : std::get_if<std::int32_t>(&it->second);
    return v ? *v : defaultValue;
}

// Nothing is converted: a key holding the int 3 gives the default here, not 3.0.
float PrefsStore::GetFloat(std::string_view key, float defaultValue) const {
    auto it = m_values.find(key);
    const auto* v = it == m_values.end() ? nullptr : std::get_if<float>(&it->second);
    return v ? *v : defaultValue;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = m_values.find(key);
    const auto* v = it == m_values.end() ? nullptr : std::get_if<std::string>(&it->second);
    return v ? *v : std::string(defaultValue);
}

bool PrefsStore::ReadString(std::string_view key, std::string& out) const {
    auto it = m_values.find(key);
    const auto* v = it == m_values.end() ? nullptr : std::get_if<std::string>(&it->second);
    if (!v)
        return false;
    out.assign(*v);
    return true;
}

void PrefsStore::SetInt(std::string_view key, std::int32_t value) {
    Set(key, value);
}
void PrefsStore::SetFloat(std::string_view key, float value) {
    Set(key, value);
}
void PrefsStore::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

// Values compare together with their type, so int 1 over float 1.0 is a change. NaN never equals
// itself, so writing it again marks the key each time.
void PrefsStore::Set(std::string_view key, PrefsValue value) {
    auto it = m_values.find(key);
    if (it == m_values.end()) {
        m_values.emplace(std::string(key), std::move(value));
    } else {
        // Games write the same values every frame; only real changes go to the file.
        if (it->second == value)
            return;
        it->second = std::move(value);
    }
    MarkDirty(key);
}

bool PrefsStore::HasKey(std::string_view key) const {
    return m_values.find(key) != m_values.end();
}

void PrefsStore::DeleteKey(std::string_view key) {
    auto it = m_values.find(key);
    if (it == m_values.end())
        return;
    m_values.erase(it);
    MarkDirty(key);
}

void PrefsStore::DeleteAll() {
    m_values.clear();
    // The wipe covers these pending keys. Later writes are noted again and applied after it:
    // DeleteAll() then SetInt("a", 1) commits as delete everything, insert a.
    m_dirty.clear();
    m_clearAll = IsPersistent();
}

void PrefsStore::MarkDirty(std::string_view key) {
    if (IsPersistent() && m_dirty.find(key) == m_dirty.end())
        m_dirty.emplace(key);
}

SaveTrouble PrefsStore::Trouble() const {
    if (!m_file.empty() && !IsPersistent())
        return SaveTrouble::Unusable;
    return m_commitFailing ? SaveTrouble::Retrying : SaveTrouble::None;
}

bool PrefsStore::Commit() {
    if (!IsPersistent() || (m_dirty.empty() && !m_clearAll))
        return true;
    // With kReconnectEvery at 30, the call after the 30th failure in a row reconnects, then the
    // one after the 60th. The test for > 0 matters because 0 % 30 is also 0, which would reopen a
    // working connection.
    if (m_failedCommits > 0 && m_failedCommits % kReconnectEvery == 0) {
        // SQLite shares a file's side-file state among the connections of a process, so the old
        // connection goes first. Until a new one opens, commits keep failing (and are retried).
        m_db.reset();
        // Keeps IsPersistent() true while m_db is null, so new writes are still noted and later
        // calls get past the first check.
        m_reconnecting = true;
        std::string ignored; // the failure below says what is wrong
        m_db = PrefsDatabase::Reconnect(m_file, ignored);
    }
    if (!m_db) {
        ++m_failedCommits;
        return false;
    }
    std::vector<PrefsDatabase::Change> changes;
    changes.reserve(m_dirty.size());
    for (const std::string& key : m_dirty) {
        auto it = m_values.find(key);
        // A noted key missing from m_values was deleted, hence the null. The pointers lead into
        // m_dirty and m_values, so neither may change until the database commit returns.
        changes.push_back({&key, it == m_values.end() ? nullptr : &it->second});
    }
    std::string error;
    if (!m_db->Commit(m_clearAll, changes, error)) {
        ++m_failedCommits;
        // Retried every frame while the keys stay dirty; one line per failing stretch is enough.
        if (!m_commitFailing)
            Log::Error("Prefs: could not save preferences to '" + m_file.string() + "' (" + error +
                       "); will retry at the end of the next frame.");
        m_commitFailing = true;
        return false;
    }
    if (m_commitFailing)
        Log::Info("Prefs: saved preferences to '" + m_file.string() + "' again.");
    m_commitFailing = false;
    m_failedCommits = 0;
    m_reconnecting = false;
    // Reached only on success: a failed batch stored nothing, so its keys and any wipe must be
    // sent again whole.
    m_dirty.clear();
    m_clearAll = false;
    ++m_commits;
    return true;
}

} // namespace Engine
