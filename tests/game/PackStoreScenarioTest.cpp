// The coin store in the real scene: the player opens it from the menu, taps a pack and answers the
// sandbox store's test confirmation with scripted pointer input.

#include "economy/BankManager.h"
#include "economy/StoreManager.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "framework/MessageBox.h"
#include "game/BotTaps.h"
#include "game/GameContent.h"
#include "game/GameScene.h"
#include "platform/SandboxLeaderboardService.h"
#include "platform/SandboxPurchaseService.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace Tolvane;

namespace {

struct PackStoreScenario : ::testing::Test {
    Runtime rt;
    PhysicsWorld2D physics{rt};
    InputSystem input{rt};
    UI::EventSystem events;
    AudioSystem audio;
    Platform::SandboxLeaderboardService leaderboard{rt};
    GameContent content;
    std::unique_ptr<Platform::SandboxPurchaseService> purchases;

    PackStoreScenario() {
        Screen::SetSize(540, 960);
        rt.AddSubsystem(&events);
        rt.AddSubsystem(&audio);
        Prefs::DeleteAll();
        StoreManager::ResetShared();
        std::vector<std::string> errors, warnings;
        EXPECT_TRUE(LoadGameContent(TOLVANE_LEVELS_FILE, TOLVANE_PIECES_FILE, content, errors, warnings));
        EXPECT_TRUE(LoadStoreContent(TOLVANE_PRODUCTS_FILE, content, errors));
        purchases =
            std::make_unique<Platform::SandboxPurchaseService>(rt, SandboxProducts(*content.products));
        RegisterGameScene(rt, content, {});
        rt.LoadSceneNow(kGameSceneName);
    }
    ~PackStoreScenario() override {
        StoreManager::ResetShared();
        rt.RemoveSubsystem(&audio);
        rt.RemoveSubsystem(&events);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            rt.Step(1.0f / 60.0f);
    }
    // Taps the button and lets the tap and its answers play out.
    void Tap(const std::string& name) {
        ASSERT_TRUE(BotTaps::TapButton(rt, name)) << "no active button " << name;
        Frames(4);
    }
    std::string BoxText() const {
        MessageBox* box = MessageBox::Instance();
        return box && box->panel && box->panel->ActiveSelf() ? box->textbox->GetText() : "";
    }
    void OpenFirstPack() {
        Frames(3);
        Tap("Store");
        Tap("PackItem");
        ASSERT_NE(purchases->PendingConfirmation(), nullptr);
        EXPECT_EQ(purchases->PendingConfirmation()->definition.id, content.products->products[0].id);
    }
};

TEST_F(PackStoreScenario, BuyingAPackThroughTheConfirmationCreditsItsCoins) {
    OpenFirstPack();
    Tap("Buy");
    EXPECT_EQ(BankManager::Bank(), static_cast<int>(content.products->products[0].payout.quantity));
    EXPECT_EQ(BoxText(), "Purchase Successful!");
    Tap("OK");
    // The list is back for the next pack.
    EXPECT_NE(BotTaps::FindButton(rt, "PackItem"), nullptr);
}

TEST_F(PackStoreScenario, CancellingTheConfirmationFailsAndCreditsNothing) {
    OpenFirstPack();
    Tap("Cancel");
    EXPECT_EQ(BankManager::Bank(), 0);
    EXPECT_EQ(BoxText(), "Purchase Failed!");
}

} // namespace
