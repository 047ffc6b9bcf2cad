#pragma once
// LocalSocialPlatform: a device-local stand-in for an online leaderboard service. It keeps named local
// users, the current user and every board's entries in Prefs; of the social-service interface only the
// user and score parts work, the rest is empty. A local leaderboard service stores through it.
//
// Layout (i counts from 0; L is a leaderboard id): "current.userid", "users.count", "user" i ".id",
// L ".users.count", L ".user" i ".id", L ".user" i ".score".
//
// ReportScore records the current user's entry: a new entry when the user has none on the board (the
// count grows by one), otherwise the stored score is replaced only by a higher one. It answers true
// once the entry is written or already at least as high, and false when there is no current user
// (nothing is written then). Scores beyond the 32-bit store are kept at its limit.

#include "platform/LeaderboardStore.h"
#include "platform/SocialService.h"
#include "scores/ScoreRecord.h"

#include <string>
#include <vector>

namespace Tolvane::SocialPlatforms {

class LocalSocialPlatform : public Platform::SocialService, public Platform::LeaderboardStore {
public:
    static constexpr const char* CURRENT_USER_KEY = "current.userid";
    static constexpr const char* USERS_COUNT_KEY = "users.count";
    static constexpr const char* NO_USER = "none";

    std::string CurrentUser() const override;
    void SetCurrentUser(const std::string& name) override;
    std::vector<std::string> Users() const override;
    void CreateUser(const std::string& name) override;
    std::vector<ScoreRecord> RankedScores(const std::string& leaderboardId) const override {
        return LoadLocalScores(leaderboardId);
    }

    // The social-service interface.
    std::shared_ptr<Platform::SocialLocalUser> localUser() const override { return nullptr; }
    void ReportScore(std::int64_t score, const std::string& leaderboardId, BoolCallback callback) override;
    bool GetLoading(const Platform::SocialLeaderboard& board) const override { return board.loading; }
    void Authenticate(const Platform::SocialLocalUser*, BoolCallback) override {}
    void Authenticate(const Platform::SocialLocalUser*,
                      std::function<void(bool, const std::string&)>) override {}
    std::shared_ptr<Platform::SocialAchievement> CreateAchievement() override { return nullptr; }
    std::shared_ptr<Platform::SocialLeaderboard> CreateLeaderboard() override { return nullptr; }
    void LoadAchievementDescriptions(
        std::function<void(const std::vector<Platform::SocialAchievementDescription>&)>) override {}
    void LoadAchievements(std::function<void(const std::vector<Platform::SocialAchievement>&)>) override {}
    void LoadFriends(const Platform::SocialLocalUser*, BoolCallback) override {}
    void LoadScores(const std::string&, std::function<void(const std::vector<ScoreRecord>&)>) override {}
    void LoadScores(const Platform::SocialLeaderboard&, BoolCallback) override {}
    void LoadUsers(const std::vector<std::string>&,
                   std::function<void(const std::vector<ProfileRecord>&)>) override {}
    void ReportProgress(const std::string&, double, BoolCallback) override {}
    void ShowAchievementsUI() override {}
    void ShowLeaderboardUI() override {}

    static std::string UserIdKey(int i) { return "user" + std::to_string(i) + ".id"; }
    static std::string EntryCountKey(const std::string& board) { return board + ".users.count"; }
    static std::string EntryIdKey(const std::string& board, int i) {
        return board + ".user" + std::to_string(i) + ".id";
    }
    static std::string EntryScoreKey(const std::string& board, int i) {
        return board + ".user" + std::to_string(i) + ".score";
    }

private:
    std::vector<ScoreRecord> LoadLocalScores(const std::string& leaderboardId) const;
};

} // namespace Tolvane::SocialPlatforms
