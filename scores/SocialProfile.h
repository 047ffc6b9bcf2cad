#pragma once
// SocialProfile: the leaderboard ids of one playable mode or puzzle, one per target platform.
// The Android id is the one in use.

#include <string>

namespace Tolvane {

struct SocialProfile {
    std::string iosLeaderboardId;
    std::string macosLeaderboardId;
    std::string webglLeaderboardId;
    std::string androidLeaderboardId;
    std::string windowsLeaderboardId;
    std::string tvosLeaderboardId;

    const std::string& LeaderboardId() const { return androidLeaderboardId; }
};

} // namespace Tolvane
