/*
 * Reads the payout once per enabling, so that the booked amount and the shown amount agree.
 */
#include "economy/CoinPayout.h"

#include "economy/BankManager.h"
#include "economy/EconomyData.h"
#include "engine/core/SceneObject.h"
#include "engine/culture/Culture.h"
#include "scores/PlayerStats.h"

namespace Tolvane {

int CoinPayout::Amount() const {
    // With coins 50, 20 points per coin and a stored score of 130, this gives 50 + 6 = 56.
    return scoreKey.empty() ? coins : CoinsForGame(coins, PlayerStats::GetInt(scoreKey, 0), pointsPerCoin);
}

void CoinPayout::OnEnable() {
    const int amount = Amount();
    if (amount != 0)
        BankManager::Transaction(amount, BankManager::MAIN_ACCOUNT);
    if (Engine::UI::Text* text = amountText.Get()) {
        text->GetSceneObject()->SetActive(amount != 0);
        text->SetText(Engine::Culture::Format(amountFormat, amount));
    }
}

} // namespace Tolvane
