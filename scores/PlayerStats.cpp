/*
 * Reads go straight to Prefs, while the typed setters read the old value, store the new one and
 * pass the key to Notify if the two differ. The Add methods and the level and experience setters
 * build on these, so they announce changes in the same way. Reading and writing need no instance;
 * one is needed only for listeners to hear of a change.
 */
#include "scores/PlayerStats.h"

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Tolvane {

using Engine::Prefs;

int PlayerStats::GetInt(std::string_view key, int defaultValue) {
    return Prefs::GetInt(key, defaultValue);
}
float PlayerStats::GetFloat(std::string_view key, float defaultValue) {
    return Prefs::GetFloat(key, defaultValue);
}
std::string PlayerStats::GetString(std::string_view key, const std::string& defaultValue) {
    return Prefs::GetString(key, defaultValue);
}
bool PlayerStats::GetBool(std::string_view key, bool defaultValue) {
    return Prefs::GetInt(key, defaultValue ? 1 : 0) == 1;
}

// The list overloads give one result per key in key order; a missing key yields the default, so
// later positions stay aligned.
std::vector<int> PlayerStats::GetInt(const std::vector<std::string>& keys, int defaultValue) {
    std::vector<int> out;
    out.reserve(keys.size());
    for (const auto& k : keys)
        out.push_back(GetInt(k, defaultValue));
    return out;
}
std::vector<float> PlayerStats::GetFloat(const std::vector<std::string>& keys, float defaultValue) {
    std::vector<float> out;
    out.reserve(keys.size());
    for (const auto& k : keys)
        out.push_back(GetFloat(k, defaultValue));
    return out;
}
std::vector<std::string> PlayerStats::GetString(const std::vector<std::string>& keys,
                                                const std::string& defaultValue) {
    std::vector<std::string> out;
    out.reserve(keys.size());
    for (const auto& k : keys)
        out.push_back(GetString(k, defaultValue));
    return out;
}
std::vector<bool> PlayerStats::GetBool(const std::vector<std::string>& keys, bool defaultValue) {
    std::vector<bool> out;
    out.reserve(keys.size());
    for (const auto& k : keys)
        out.push_back(GetBool(k, defaultValue));
    return out;
}

bool PlayerStats::Approximately(float a, float b) {
    const float scale = std::max(std::abs(a), std::abs(b));
    // The floor keeps the tolerance above 0, so that two zeros pass the strict comparison below.
    // For 1000 the tolerance is about 0.001, so 1000 and 1000.0005 count as equal.
    const float tolerance = std::max(1e-6f * scale, std::numeric_limits<float>::denorm_min() * 8.0f);
    return std::abs(b - a) < tolerance;
}

void PlayerStats::SetInt(const std::string& key, int value) {
    // An absent key counts as 0 here, so a first write of 0 is stored but not announced.
    const int old = Prefs::GetInt(key, 0);
    Prefs::SetInt(key, value);
    if (old != value)
        Notify(key);
}

void PlayerStats::SetFloat(const std::string& key, float value) {
    const float old = Prefs::GetFloat(key, 0.0f);
    Prefs::SetFloat(key, value);
    if (!Approximately(old, value))
        Notify(key);
}

void PlayerStats::SetString(const std::string& key, const std::string& value) {
    const std::string old = Prefs::GetString(key, "");
    Prefs::SetString(key, value);
    if (old != value)
        Notify(key);
}

void PlayerStats::SetBool(const std::string& key, bool value) {
    // Compared as bools: replacing a stored 2 by false writes 0 but announces nothing, since 2
    // already read as false.
    const bool old = Prefs::GetInt(key, 0) == 1;
    Prefs::SetInt(key, value ? 1 : 0);
    if (old != value)
        Notify(key);
}

void PlayerStats::AddInt(const std::string& key, int value) {
    // Summed wide: a stored value near the int limits saturates instead of overflowing.
    const std::int64_t sum = static_cast<std::int64_t>(GetInt(key, 0)) + value;
    // 2147483000 plus 1000 gives 2147484000, which is cut to 2147483647 and logged. Adding more at
    // the limit logs again but announces nothing, as the stored value stays the same.
    const std::int64_t clamped =
        std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    if (clamped != sum)
        Engine::Log::Warning("PlayerStats: \"" + key + "\" saturated at " + std::to_string(clamped));
    SetInt(key, static_cast<int>(clamped));
}
void PlayerStats::AddFloat(const std::string& key, float value) {
    SetFloat(key, GetFloat(key, 0.0f) + value);
}

int PlayerStats::UserLevel() {
    return GetInt(USER_LEVEL_KEY, 0);
}
void PlayerStats::SetUserLevel(int value) {
    SetInt(USER_LEVEL_KEY, value);
}
int PlayerStats::UserExp() {
    return GetInt(USER_EXP_KEY, 0);
}

void PlayerStats::SetUserExp(int value) {
    const int perLevel = UserExpPerLevel();
    // With 2000 per level, 4500 adds 2 levels and leaves 500, while exactly 2000 is stored as it
    // is and the bar reads full. An amount of 0 or less skips the roll-over, which would otherwise
    // divide by it.
    if (perLevel > 0 && value > perLevel) {
        SetUserLevel(UserLevel() + value / perLevel);
        value = value % perLevel;
    }
    SetInt(USER_EXP_KEY, value);
}

int PlayerStats::UserExpPerLevel() {
    return GetInt(USER_EXP_PER_LEVEL_KEY, 2000);
}
void PlayerStats::SetUserExpPerLevel(int value) {
    SetInt(USER_EXP_PER_LEVEL_KEY, value);
}
float PlayerStats::UserExpNormalized() {
    const int perLevel = UserExpPerLevel();
    if (perLevel <= 0) {
        Engine::Log::Warning("PlayerStats: \"" + std::string(USER_EXP_PER_LEVEL_KEY) + "\" is " +
                             std::to_string(perLevel) + ", not positive; the level bar reads empty");
        return 0.0f;
    }
    // Not clamped: 500 of 2000 gives 0.25, but 1500 stored before the amount is lowered to 1000
    // gives 1.5.
    return static_cast<float>(UserExp()) / static_cast<float>(perLevel);
}
int PlayerStats::MaxLevel() {
    return GetInt(MAX_USER_LEVEL_KEY, 1000);
}
void PlayerStats::SetMaxLevel(int value) {
    SetInt(MAX_USER_LEVEL_KEY, value);
}
bool PlayerStats::BannerAdsEnabled() {
    return Prefs::GetInt(ADS_ENABLED_KEY, 1) == 1;
}
void PlayerStats::SetBannerAdsEnabled(bool value) {
    Prefs::SetInt(ADS_ENABLED_KEY, value ? 1 : 0);
}

void PlayerStats::DeleteAll() {
    Prefs::DeleteAll();
}

void PlayerStats::Notify(const std::string& key) {
    // Without an instance the value is already stored; only the announcement is dropped.
    if (PlayerStats* stats = Instance())
        stats->playerStatsUpdateEvent.Invoke(key);
}

} // namespace Tolvane
