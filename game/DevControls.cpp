/*
 * Debug shortcuts that act straight on the bank, store, preferences and puzzles, bypassing the
 * game's screens. BuildDevControls puts one DevControls and five buttons on a single object, and
 * each button's listener calls a DevControls method through a handle. LateUpdate finds those
 * sibling buttons again every frame and writes their rectangles, so they follow changes of the
 * window and banner size.
 */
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
#include "game/UiKit.h"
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
                // An item already owned keeps its count.
                if (item->Inventory() < 1)
                    item->SetInventory(1);
            }
}

// Path puzzles are looked at before block games, and only the first active one is finished; the
// return after it keeps one click from ending two games.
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
    const auto buttons = GetSceneObject()->GetComponents<DebugOnGuiButton>();
    if (buttons.empty())
        return;
    const float width = static_cast<float>(Engine::Screen::Width());
    const float height = static_cast<float>(Engine::Screen::Height());
    const AdMobManager* ads = AdMobManager::Instance();
    // Without an ad manager the screen's own bottom edge serves.
    const float bottom = height - (ads ? ads->BannerHeightPixels() : 0.0f); // the banner's top edge
    constexpr float gap = 4.0f;
    const float n = static_cast<float>(buttons.size());
    // The screens' controls sit in a centred play column; a wide window leaves room beside it.
    const float scale = std::min(width / UiKit::kColumnWidth, height / UiKit::kColumnHeight);
    // What is left on each side of the centred column; it is zero when the width is what limits
    // the scale.
    const float margin = (width - UiKit::kColumnWidth * scale) * 0.5f;
    if (margin >= 120.0f) {
        // A stack in the left margin, its last button on the banner's top edge.
        const float w = std::min(margin - 2.0f * gap, 220.0f);
        // On a screen 1000 high h is clamped to 40, so with five buttons the first starts 220
        // above the bottom line and the last 44 above it, ending one gap short of the line.
        const float h = std::clamp(height * 0.045f, 26.0f, 40.0f);
        for (std::size_t i = 0; i < buttons.size(); ++i)
            buttons[i]->rect = {gap, bottom - (n - static_cast<float>(i)) * (h + gap), w, h};
        return;
    }
    // Otherwise one low row on the banner's top edge, under the screens' bottom controls.
    const float h = std::clamp(height * 0.022f, 24.0f, 34.0f);
    // With five buttons on a width of 1080 the second term wins: (1080 - 24) / 5 = 211.2, so the
    // buttons and six gaps fill the row exactly.
    const float w = std::min(width * 0.2f, (width - gap * (n + 1.0f)) / n);
    for (std::size_t i = 0; i < buttons.size(); ++i)
        buttons[i]->rect = {gap + static_cast<float>(i) * (w + gap), bottom - h - gap, w, h};
}

void BuildDevControls(Engine::Runtime& rt) {
    Engine::SceneObject* obj = rt.CreateObject("DevControls");
    obj->AddComponent<DebugBuildButton>();
    auto* controls = obj->AddComponent<DevControls>();
    Engine::Handle<DevControls> handle = controls;
    auto add = [&](std::string label, void (DevControls::*action)()) {
        auto* button = obj->AddComponent<DebugOnGuiButton>();
        button->label = std::move(label);
        // The listener holds a handle rather than a raw pointer, so a click after the component is
        // destroyed does nothing.
        button->onClickEvent.AddPersistentListener([handle, action] {
            if (DevControls* c = handle.Get())
                (c->*action)();
        });
    };
    // The amount is fixed into the label here; changing coins later changes the payment but not
    // this text.
    add("DEV +" + std::to_string(controls->coins), &DevControls::AddCoins);
    add("DEV day", &DevControls::AdvanceDay);
    add("DEV bonus", &DevControls::MakeBonusReady);
    add("DEV unlock", &DevControls::UnlockAllItems);
    add("DEV finish", &DevControls::FinishLevel);
    controls->LateUpdate(); // placed before the first frame is drawn
}

} // namespace Tolvane
