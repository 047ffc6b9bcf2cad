/*
 * Declares plain records and an abstract set of requests on them. Requests with an outcome return
 * void and report through a callback, so the call itself tells the caller nothing about success.
 * Users, achievements and leaderboards obtained here come as shared pointers, which lets caller
 * and implementation hold the same record.
 */
#pragma once
// SocialService: the shape of the platform's social-service interface (users, scores, achievements
// and the platform's own screens), for stores that stand in for it on a device.

#include "platform/LeaderboardRecords.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Tolvane::Platform {

struct SocialLocalUser {
    std::string id;
};
struct SocialLeaderboard {
    std::string id;
    bool loading = false;
};
struct SocialAchievement {
    std::string id;
    double percentCompleted = 0.0;
};
// Has only the id in common with SocialAchievement, so pairing a title with its progress means
// matching ids.
struct SocialAchievementDescription {
    std::string id;
    std::string title;
};

class SocialService {
public:
    using BoolCallback = std::function<void(bool)>;
    // Virtual so that an implementation can be destroyed through a SocialService pointer.
    virtual ~SocialService() = default;

    virtual std::shared_ptr<SocialLocalUser> localUser() const = 0;
    virtual void ReportScore(std::int64_t score, const std::string& leaderboardId, BoolCallback callback) = 0;
    virtual bool GetLoading(const SocialLeaderboard& board) const = 0;
    virtual void Authenticate(const SocialLocalUser* user, BoolCallback callback) = 0;
    // Differs from the overload above only in the callback: a lambda taking one bool selects that
    // one, a lambda taking a bool and a string this one.
    virtual void Authenticate(const SocialLocalUser* user,
                              std::function<void(bool, const std::string&)> callback) = 0;
    virtual std::shared_ptr<SocialAchievement> CreateAchievement() = 0;
    virtual std::shared_ptr<SocialLeaderboard> CreateLeaderboard() = 0;
    virtual void LoadAchievementDescriptions(
        std::function<void(const std::vector<SocialAchievementDescription>&)> callback) = 0;
    virtual void LoadAchievements(std::function<void(const std::vector<SocialAchievement>&)> callback) = 0;
    virtual void LoadFriends(const SocialLocalUser* user, BoolCallback callback) = 0;
    virtual void LoadScores(const std::string& leaderboardId,
                            std::function<void(const std::vector<ScoreRecord>&)> callback) = 0;
    // Reports success alone, and the board has no field for scores; a caller that needs the rows
    // uses the overload by id.
    virtual void LoadScores(const SocialLeaderboard& board, BoolCallback callback) = 0;
    virtual void LoadUsers(const std::vector<std::string>& userIds,
                           std::function<void(const std::vector<ProfileRecord>&)> callback) = 0;
    virtual void ReportProgress(const std::string& achievementID, double progress, BoolCallback callback) = 0;
    virtual void ShowAchievementsUI() = 0;
    virtual void ShowLeaderboardUI() = 0;
};

} // namespace Tolvane::Platform
