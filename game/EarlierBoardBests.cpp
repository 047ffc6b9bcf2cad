/*
 * Moves each mode's saved best from an older preference key to the current one, keeping the higher
 * of the two, and deletes the old key so that a second run finds nothing to move.
 */
#include "game/EarlierBoardBests.h"

#include "engine/prefs/Prefs.h"
#include "framework/GameMode.h"
#include "scores/SocialManager.h"

#include <cstdint>
#include <string>

namespace Tolvane {

void CarryOverEarlierBests(const std::vector<const GameMode*>& modes) {
    for (const GameMode* mode : modes) {
        if (!mode)
            continue;
        const std::string earlier = SocialManager::HighScoreKey("tolvane.blockpuzzle." + mode->name);
        const std::string now = SocialManager::HighScoreKey(mode->profile.LeaderboardId());
        // With equal keys, going on would end by deleting the live best.
        if (earlier == now || !Engine::Prefs::HasKey(earlier))
            continue;
        const std::int32_t best = Engine::Prefs::GetInt(earlier, 0);
        if (best > Engine::Prefs::GetInt(now, 0))
            Engine::Prefs::SetInt(now, best);
        Engine::Prefs::DeleteKey(earlier);
    }
}

} // namespace Tolvane
