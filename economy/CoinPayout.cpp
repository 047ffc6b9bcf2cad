#include "economy/CoinPayout.h"

#include "economy/BankManager.h"
#include "economy/Int32Saturation.h"
#include "engine/core/SceneObject.h"
#include "engine/culture/Culture.h"
#include "scores/PlayerStats.h"

namespace Tolvane {

int CoinPayout::Amount() const {
    int amount = coins;
    if (!scoreKey.empty() && pointsPerCoin > 0) {
        const int score = PlayerStats::GetInt(scoreKey, 0);
        if (score > 0)
            amount = SaturatingAdd(amount, score / pointsPerCoin);
    }
    return amount;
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
