#pragma once
// Leaderboard entries and users (the records the platform's service delivers), and the unused
// user record of the leaderboard service.

#include "platform/LeaderboardRecords.h"

#include <string>

namespace Tolvane {

struct User {
    std::string displayname;
};

} // namespace Tolvane
