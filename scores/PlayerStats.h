#pragma once
// PlayerStats: the typed front to Prefs for every persistent statistic of the player. Each typed
// write that changes the stored value announces the key through playerStatsUpdateEvent; on top sits
// a player level fed by experience that rolls over at a fixed amount per level.

#include "framework/Manager.h"
#include "scores/PlayerStatsUpdateEvent.h"

#include <string>
#include <string_view>
#include <vector>

namespace Tolvane {

class PlayerStats : public Manager<PlayerStats> {
public:
    static constexpr const char* USER_LEVEL_KEY = "user.level";
    static constexpr const char* MAX_USER_LEVEL_KEY = "user.maxlevel";
    static constexpr const char* USER_EXP_KEY = "user.exp";
    static constexpr const char* USER_EXP_PER_LEVEL_KEY = "user.exp_per_level";
    static constexpr const char* ADS_ENABLED_KEY = "ads.enabled";

    PlayerStatsUpdateEvent playerStatsUpdateEvent;

    // Keys as views: screens read stats every frame, and a key longer than a short string would be
    // a heap copy each time.
    static int GetInt(std::string_view key, int defaultValue);
    static float GetFloat(std::string_view key, float defaultValue);
    static std::string GetString(std::string_view key, const std::string& defaultValue);
    // True only when the stored int is exactly 1.
    static bool GetBool(std::string_view key, bool defaultValue);
    static std::vector<int> GetInt(const std::vector<std::string>& keys, int defaultValue);
    static std::vector<float> GetFloat(const std::vector<std::string>& keys, float defaultValue);
    static std::vector<std::string> GetString(const std::vector<std::string>& keys,
                                              const std::string& defaultValue);
    static std::vector<bool> GetBool(const std::vector<std::string>& keys, bool defaultValue);

    // Store, and announce the key when the value changed.
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static void SetBool(const std::string& key, bool value);
    static void AddInt(const std::string& key, int value);
    static void AddFloat(const std::string& key, float value);

    static int UserLevel();
    static void SetUserLevel(int value);
    static int UserExp();
    // Rolls experience above one level's worth over into levels.
    static void SetUserExp(int value);
    static int UserExpPerLevel();
    static void SetUserExpPerLevel(int value);
    static float UserExpNormalized();
    static int MaxLevel();
    static void SetMaxLevel(int value);
    static bool BannerAdsEnabled();
    // Written straight to Prefs; announces nothing.
    static void SetBannerAdsEnabled(bool value);

    // Erases the whole preference store; announces nothing.
    void DeleteAll();

    // The float comparison of the change check: equal within a relative 1e-6 (or a few ulps of 0).
    static bool Approximately(float a, float b);

private:
    static void Notify(const std::string& key);
};

} // namespace Tolvane
