#pragma once
// The platform's leaderboard service as the game calls it: report a score with a completion callback.
// One service is installed at a time; the game reaches it through Current().

#include <cstdint>
#include <functional>
#include <string>

namespace Tolvane::Platform {

class LeaderboardService {
public:
    using ReportCallback = std::function<void(bool)>;
    virtual ~LeaderboardService() = default;

    // Reports `value` to `leaderboardId`; the callback, when given, is called once on the main thread.
    virtual void ReportScore(std::int64_t value, const std::string& leaderboardId,
                             ReportCallback callback) = 0;
    // Id of the signed-in local user; empty when nobody is signed in.
    virtual std::string LocalUserId() const = 0;

    // The installed service, or null.
    static LeaderboardService* Current();
    static void Install(LeaderboardService* service);
};

} // namespace Tolvane::Platform
