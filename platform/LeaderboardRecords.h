#pragma once
// Leaderboard entries and users as a leaderboard service delivers and accepts them.

#include <chrono>
#include <cstdint>
#include <string>

namespace Tolvane {

struct ScoreRecord {
    std::string leaderboardId;
    std::int64_t value = 0;
    std::string userId;
    std::chrono::system_clock::time_point date{};
    std::string formattedValue;
    std::int32_t rank = -1; // 1 for the best entry; negative when unranked
};

struct ProfileRecord {
    std::string id;
    std::string userName;
};

} // namespace Tolvane
