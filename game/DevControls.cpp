#include "game/DevControls.h"

#include "ads/AdMobManager.h"
#include "blockpuzzle/Puzzle.h"
#include "economy/BankManager.h"
#include "economy/BonusButton.h"
#include "economy/VirtualStoreManager.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/prefs/Prefs.h"
#include "pathpuzzle/PathPuzzle.h"
#include "widgets/DebugBuildButton.h"
#include "widgets/DebugOnGuiButton.h"

#include <algorithm>
#include <string>

namespace Tolvane {

void DevControls::AddCoins() {
    BankManager::Transaction(coins, BankManager::MAIN_ACCOUNT);
}

void DevControls::AdvanceDay() {
    if (BankManager* bank = BankManager::Instance())
        for (Lender* lender : bank->lenders)
            if (lender)
                lender->AdvanceDay();
}

void DevControls::MakeBonusReady() {
    Engine::Prefs::DeleteKey(BonusSystem::BonusButton::COLLECT_COINS_KEY);
}

void DevControls::UnlockAllItems() {
    if (VirtualStoreManager* store = VirtualStoreManager::Instance())
        for (VirtualItem* item : store->items)
            if (item) {
                // Offered and owned, so every item can be tried on without paying.
                item->SetPurchasable(true);
                if (item->Inventory() < 1)
                    item->SetInventory(1);
            }
}

void DevControls::FinishLevel() {
    Engine::Runtime& rt = GetRuntime();
    for (PathPuzzle* path : rt.FindObjectsOfType<PathPuzzle>())
        if (path->IsActiveAndEnabled()) {
            path->AdvanceLevel();
            return;
        }
    for (Puzzle* block : rt.FindObjectsOfType<Puzzle>())
        if (block->IsActiveAndEnabled()) {
            block->TimeUp();
            return;
        }
    Engine::Log::Info("DevControls: no level or game is being played");
}

void DevControls::LateUpdate() {
    // One row of small buttons, as wide as the screen allows, on the banner's top edge.
    const auto buttons = GetSceneObject()->GetComponents<DebugOnGuiButton>();
    if (buttons.empty())
        return;
    const float width = static_cast<float>(Engine::Screen::Width());
    const float height = static_cast<float>(Engine::Screen::Height());
    const AdMobManager* ads = AdMobManager::Instance();
    const float banner = ads ? ads->BannerHeightPixels() : 0.0f;
    constexpr float gap = 4.0f;
    const float h = std::max(28.0f, height * 0.03f);
    const float n = static_cast<float>(buttons.size());
    const float w = std::min(width * 0.2f, (width - gap * (n + 1.0f)) / n);
    const float y = height - banner - h - gap;
    for (std::size_t i = 0; i < buttons.size(); ++i)
        buttons[i]->rect = {gap + static_cast<float>(i) * (w + gap), y, w, h};
}

void BuildDevControls(Engine::Runtime& rt) {
    Engine::SceneObject* obj = rt.CreateObject("DevControls");
    obj->AddComponent<DebugBuildButton>();
    auto* controls = obj->AddComponent<DevControls>();
    Engine::Handle<DevControls> handle = controls;
    auto add = [&](std::string label, void (DevControls::*action)()) {
        auto* button = obj->AddComponent<DebugOnGuiButton>();
        button->label = std::move(label);
        button->onClickEvent.AddPersistentListener([handle, action] {
            if (DevControls* c = handle.Get())
                (c->*action)();
        });
    };
    add("DEV +" + std::to_string(controls->coins), &DevControls::AddCoins);
    add("DEV day", &DevControls::AdvanceDay);
    add("DEV bonus", &DevControls::MakeBonusReady);
    add("DEV unlock", &DevControls::UnlockAllItems);
    add("DEV finish", &DevControls::FinishLevel);
    controls->LateUpdate(); // placed before the first frame is drawn
}

} // namespace Tolvane
