#pragma once
// LeaderboardStore: where a local leaderboard service keeps its named users, the current user and
// every board's entries (the device-local leaderboard store implements it).

#include "platform/LeaderboardRecords.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Tolvane::Platform {

class LeaderboardStore {
public:
    virtual ~LeaderboardStore() = default;

    // "none" when there is no current user.
    virtual std::string CurrentUser() const = 0;
    virtual void SetCurrentUser(const std::string& name) = 0;
    virtual std::vector<std::string> Users() const = 0;
    // Adds a user and makes it current; a name already listed changes nothing.
    virtual void CreateUser(const std::string& name) = 0;
    // Records the current user's score; the callback tells whether it was written.
    virtual void ReportScore(std::int64_t score, const std::string& leaderboardId,
                             std::function<void(bool)> callback) = 0;
    // The board's entries, best first, ranked 1, 2, 3, ...
    virtual std::vector<ScoreRecord> RankedScores(const std::string& leaderboardId) const = 0;
};

} // namespace Tolvane::Platform
