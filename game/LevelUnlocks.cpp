/*
 * Puts store items on sale according to the player's level and reports which ones are new. Start
 * runs this once for the level already held and drops the names; later callers get only what has
 * been added since.
 */
#include "game/LevelUnlocks.h"

#include "economy/VirtualStoreManager.h"
#include "game/NoticeDots.h"
#include "scores/NotificationManager.h"
#include "scores/PlayerStats.h"

#include <algorithm>

namespace Tolvane {

std::vector<std::string> OfferItemsUpTo(int level) {
    std::vector<std::string> names;
    VirtualStoreManager* store = VirtualStoreManager::Instance();
    if (!store)
        return names;
    const int top = std::max(1, level);
    // Collected before anything is offered, because one SetPurchasable call works on a category
    // and rank and may cover several items. Each is still named, while the repeated check below
    // skips the needless call.
    std::vector<VirtualItem*> newlyOffered;
    for (VirtualItem* item : store->items)
        if (item && item->rank <= top && !item->Purchasable())
            newlyOffered.push_back(item);
    // Through the store's own operation, one category and rank at a time.
    for (VirtualItem* item : newlyOffered)
        if (!item->Purchasable())
            store->SetPurchasable(item->category, item->rank);
    for (VirtualItem* item : newlyOffered)
        names.push_back(item->displayName);
    if (!newlyOffered.empty())
        if (NotificationManager* notices = NotificationManager::Instance())
            notices->SetNotification(kStoreNotice);
    return names;
}

void LevelUnlocks::Start() {
    OfferItemsUpTo(PlayerStats::UserLevel());
}

} // namespace Tolvane
