#include "game/NewMapNotice.h"

#include "game/NoticeDots.h"
#include "pathpuzzle/PathPuzzle.h"
#include "scores/NotificationManager.h"
#include "scores/PlayerStats.h"

namespace Tolvane {

bool OpensNewBand(const std::vector<LevelBand>& bands, int completed, int highest) {
    if (completed < 0 || completed < highest)
        return false; // a replay of an earlier level opens nothing
    const LevelBand* band = BandOfLevel(bands, completed);
    const LevelBand* next = BandOfLevel(bands, completed + 1);
    return band && next && band != next;
}

void NewMapNotice::OnEnable() {
    NotificationManager* notices = NotificationManager::Instance();
    if (!bands || !notices)
        return;
    // The puzzle stores the number of the level just completed and the furthest one for screens.
    const int completed = PlayerStats::GetInt(PathPuzzle::LAST_LEVEL_KEY, 0) - 1;
    const int highest = PlayerStats::GetInt(PathPuzzle::HIGHEST_LEVEL_KEY, -1);
    if (!OpensNewBand(*bands, completed, highest) || PlayerStats::GetInt(ANNOUNCED_KEY, 0) >= completed + 1)
        return;
    PlayerStats::SetInt(ANNOUNCED_KEY, completed + 1);
    notices->SetNotification(kNewMapNotice);
    if (bandOpened)
        bandOpened(completed + 1);
}

} // namespace Tolvane
