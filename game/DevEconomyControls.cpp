/*
 * Draws three debug buttons and runs their actions from the same OnGUI pass: a Button call that
 * returns true leads at once to a coin payment, a day's step for the bank's lenders, or the
 * removal of a saved bonus key.
 */
#include "game/DevEconomyControls.h"

#include "economy/BankManager.h"
#include "economy/BonusButton.h"
#include "engine/core/Screen.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/GUI.h"

#include <algorithm>

namespace Tolvane {

void DevEconomyControls::AddCoins() {
    BankManager::Transaction(coins, BankManager::MAIN_ACCOUNT);
}

void DevEconomyControls::AdvanceDay() {
    if (BankManager* bank = BankManager::Instance())
        for (Lender* lender : bank->lenders)
            if (lender)
                lender->AdvanceDay();
}

void DevEconomyControls::MakeBonusReady() {
    Engine::Prefs::DeleteKey(BonusSystem::BonusButton::COLLECT_COINS_KEY);
}

void DevEconomyControls::OnGUI() {
    // Small buttons along the bottom edge, clear of the screens' own controls.
    const float h = std::max(28.0f, static_cast<float>(Engine::Screen::Height()) * 0.03f);
    // On a screen 1080 wide w is 237.6, so the buttons start at 4, 245.6 and 487.2, with 4 between
    // them.
    const float w = std::max(110.0f, static_cast<float>(Engine::Screen::Width()) * 0.22f);
    const float y = static_cast<float>(Engine::Screen::Height()) - h - 4.0f;
    if (Engine::UI::GUI::Button({4.0f, y, w, h}, "DEV +" + std::to_string(coins)))
        AddCoins();
    if (Engine::UI::GUI::Button({8.0f + w, y, w, h}, "DEV next day"))
        AdvanceDay();
    if (Engine::UI::GUI::Button({12.0f + 2.0f * w, y, w, h}, "DEV bonus"))
        MakeBonusReady();
}

} // namespace Tolvane
