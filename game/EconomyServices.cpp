// The economy in the scene: the bank with its lenders, the item store with a free theme and track
// equipped on a fresh install, and the coins paid for a finished level or game.

#include "economy/BankManager.h"
#include "economy/CoinPayout.h"
#include "economy/ThemeCatalog.h"
#include "economy/VirtualStoreManager.h"
#include "framework/GameManager.h"
#include "game/SceneBuild.h"

namespace Tolvane {

void BuildEconomyServices(SceneBuild& s, Engine::SceneObject* services) {
    auto* bank = services->AddComponent<BankManager>();
    auto* store = services->AddComponent<VirtualStoreManager>();
    if (s.content.bank)
        bank->lenders = s.content.bank->LenderList();
    if (s.content.items) {
        store->items = s.content.items->ItemList();
        EquipDefault(*store, kThemeCategory);
        EquipDefault(*store, kMusicCategory);
    }
}

void AddCoinPayout(SceneBuild& s, Engine::SceneObject* screen, bool blockGame) {
    if (!s.content.bank)
        return;
    const CoinPayouts& payouts = s.content.bank->payouts;
    auto* payout = screen->AddComponent<CoinPayout>();
    if (blockGame) {
        payout->coins = payouts.blockGame;
        payout->scoreKey = GameManager::CURRENT_SCORE_KEY;
        payout->pointsPerCoin = payouts.blockPointsPerCoin;
    } else {
        payout->coins = payouts.pathLevel;
    }
}

} // namespace Tolvane
