#pragma once
// The game's persistent key-value store, reached from anywhere through static calls that forward
// to the installed PrefsStore. Without one installed, a process-wide store in memory answers, so
// code that runs before set-up (or in tests) works and persists nothing.
// A bool is stored as the int 1 or 0.

#include "engine/core/CurrentInstance.h"
#include "engine/prefs/PrefsStore.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {

class Prefs {
public:
    static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0);
    static void SetInt(std::string_view key, std::int32_t value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetFloat(std::string_view key, float value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetString(std::string_view key, std::string_view value);
    // Copies a string value into `out` without a new allocation once `out` is large enough; false
    // when the key is absent or holds another type.
    static bool ReadString(std::string_view key, std::string& out);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Commits the pending writes now instead of at the end of the frame.
    static void Save();

    // The store the calls go to.
    static PrefsStore& Current();
    // Makes `store` current until it is destroyed (its destructor forgets it).
    static void Install(PrefsStore* store);

    // Installs a store for its lifetime (scopes may end in any order); a store destroyed while
    // installed is forgotten by its destructor. With none installed, a process-wide memory store.
    class Scope {
    public:
        explicit Scope(PrefsStore& store);
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        ScopedCurrent<PrefsStore> m_current;
    };

private:
    friend class PrefsStore;
    static void Forget(const PrefsStore* store);
};

} // namespace Engine
