#pragma once
// The platform's leaderboard service as the game calls it: report a score with a completion callback,
// and, where the service offers them, sign-in and loading a board's entries and its users' profiles.
// One service is installed at a time; the game reaches it through Current().

#include "platform/LeaderboardRecords.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Tolvane::Platform {

class LeaderboardService {
public:
    using ReportCallback = std::function<void(bool)>;
    using ScoresCallback = std::function<void(const std::vector<ScoreRecord>&)>;
    using ProfilesCallback = std::function<void(const std::vector<ProfileRecord>&)>;
    virtual ~LeaderboardService() = default;

    // Reports `value` to `leaderboardId`; the callback, when given, is called once on the main thread.
    virtual void ReportScore(std::int64_t value, const std::string& leaderboardId,
                             ReportCallback callback) = 0;
    // Id of the signed-in local user; empty when nobody is signed in.
    virtual std::string LocalUserId() const = 0;

    // Sign-in. A service without it answers false at once.
    virtual bool Authenticated() const { return false; }
    virtual void Authenticate(ReportCallback callback) {
        if (callback)
            callback(false);
    }
    // The board's entries, best first and ranked; a service without boards never answers.
    virtual void LoadScores(const std::string& /*leaderboardId*/, ScoresCallback /*callback*/) {}
    // The profiles of the given user ids; a service without boards never answers.
    virtual void LoadUsers(const std::vector<std::string>& /*userIds*/, ProfilesCallback /*callback*/) {}

    // Reports from now on are the local player's of this name; false where the platform names its users.
    virtual bool SetPlayerName(const std::string& /*name*/) { return false; }

    // The installed service, or null.
    static LeaderboardService* Current();
    static void Install(LeaderboardService* service);
};

} // namespace Tolvane::Platform
