#pragma once
// SocialManager: the one place the game talks to leaderboards through. It keeps the device's best
// score per leaderboard in Prefs and forwards every report to the platform's leaderboard service.
// Sign-in and loading boards go to the installed service; a service without them (or none at all)
// answers sign-in false at once, and its loads never answer.

#include "engine/core/Signal.h"
#include "framework/Manager.h"
#include "scores/ScoreRecord.h"
#include "scores/SocialProfile.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Tolvane {

class SocialAuthEvent : public Engine::Signal<bool> {};

class SocialManager : public Manager<SocialManager> {
public:
    using BoolCallback = std::function<void(bool)>;

    SocialAuthEvent socialAuthEvent;

    bool Authenticated() const;
    void Authenticate(const BoolCallback& callback);

    // The high score is 64-bit in memory and kept in a 32-bit int: storing keeps the low 32 bits.
    std::int64_t GetHighScore(const std::string& leaderboardId) const;
    void SetHighScore(const std::string& leaderboardId, std::int64_t score);
    void ClearHighScore(const std::string& leaderboardId);
    ScoreRecord GetLocalUserScore(const std::string& leaderboardId) const;

    // Raises the device high score when beaten and always reports to the platform service.
    void ReportScore(std::int64_t score, const std::string& leaderboardId, BoolCallback callback);
    void ReportScore(std::int64_t score, const SocialProfile& profile, BoolCallback callback);
    void LoadScores(const std::string& leaderboardId,
                    std::function<void(const std::vector<ScoreRecord>&)> callback);
    void LoadUsers(const std::vector<ScoreRecord>& scores,
                   std::function<void(const std::vector<ProfileRecord>&)> callback);
    void ShowLeaderboardUI();

    // Sort order with the highest value first.
    static int SortScores(const ScoreRecord& a, const ScoreRecord& b);
    static std::optional<ProfileRecord> GetProfile(const ScoreRecord& score,
                                                   const std::vector<ProfileRecord>& profiles);

    static std::string HighScoreKey(const std::string& leaderboardId) { return leaderboardId + ".highscore"; }

private:
    void AuthenticateCallback(bool success);
};

} // namespace Tolvane
