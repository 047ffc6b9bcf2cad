// The coin store in the real scene: the player opens it from the menu, taps a pack and answers the
// sandbox store's test confirmation with scripted pointer input.

#include "economy/BankManager.h"
#include "economy/StoreManager.h"
#include "engine/core/Screen.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/EventSystem.h"
#include "framework/GameManager.h"
#include "framework/MessageBox.h"
#include "game/BotTaps.h"
#include "game/GameScene.h"
#include "platform/SandboxPurchaseService.h"
#include "tests/game/HeadlessGame.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Engine;
using namespace Tolvane;

namespace {

// Buys coin packs through the store screens against a sandbox purchase service made from the same
// product list that the scene's content holds. Tapping a pack leaves a confirmation pending in the
// service; Buy, Cancel or Escape answers it, and the outcome is read from the bank balance and the
// message box. The products must be loaded before the service is made, and the service is made
// before the scene loads. StoreManager keeps shared state beyond one fixture, so it is reset on
// both sides of each test.
struct PackStoreScenario : ::testing::Test, TestSupport::HeadlessGame {
    // A pointer because the service can only be made once the products are loaded. As a member of
    // the derived fixture it is destroyed before the runtime in the HeadlessGame base, which it
    // was given.
    std::unique_ptr<Platform::SandboxPurchaseService> purchases;

    PackStoreScenario() {
        Screen::SetSize(540, 960);
        StoreManager::ResetShared();
        LoadContent(TOLVANE_LEVELS_FILE, TOLVANE_PIECES_FILE);
        std::vector<std::string> errors;
        EXPECT_TRUE(LoadStoreContent(TOLVANE_PRODUCTS_FILE, content, errors));
        purchases =
            std::make_unique<Platform::SandboxPurchaseService>(rt, SandboxProducts(*content.products));
        RegisterGameScene(rt, content, {});
        rt.LoadSceneNow(kGameSceneName);
    }
    ~PackStoreScenario() override { StoreManager::ResetShared(); }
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
        // The text counts only while the panel is active, so a closed box reads as empty whatever
        // it said last.
        return box && box->panel && box->panel->ActiveSelf() ? box->textbox->GetText() : "";
    }
    // Ends with the confirmation open and unanswered, and each test then gives its own answer. The
    // frames at the start are the first ones the newly loaded scene gets.
    void OpenFirstPack() {
        Frames(3);
        Tap("OpenItems"); // the menu's store
        Tap("OpenPacks");
        ASSERT_TRUE(GameManager::Instance()->IsState(kPackStoreState));
        Tap("PackItem");
        ASSERT_NE(purchases->PendingConfirmation(), nullptr);
        // Shows that the tap reached the first product, whose payout the buying test compares with
        // the balance.
        EXPECT_EQ(purchases->PendingConfirmation()->definition.id, content.products->products[0].id);
    }
};

TEST_F(PackStoreScenario, BuyingAPackThroughTheConfirmationCreditsItsCoins) {
    OpenFirstPack();
    Tap("Buy");
    // The prefs start cleared, so the whole balance must equal this one payout.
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

TEST_F(PackStoreScenario, EscapeOnTheConfirmationIsCancelAndEscapeOnTheStoreGoesBackToTheItemList) {
    OpenFirstPack();
    // The key is released before the helper ends, so each call is a new press; the extra frames
    // let the screens and the focus settle.
    const auto escape = [this] {
        ScriptedInput::KeyPress(KeyCode::Escape);
        Frames(1);
        ScriptedInput::KeyRelease(KeyCode::Escape);
        Frames(3);
    };
    // Each Escape may close one layer only: first the confirmation, then the failure box, then the
    // store itself. The state and focus checks in between would catch a press that fell through to
    // the screen behind.
    escape();
    EXPECT_EQ(purchases->PendingConfirmation(), nullptr);
    EXPECT_EQ(BankManager::Bank(), 0);
    EXPECT_EQ(BoxText(), "Purchase Failed!");
    EXPECT_TRUE(GameManager::Instance()->IsState(kPackStoreState)) << "Escape answered the box only";
    SceneObject* focus = UI::EventSystem::Current()->CurrentSelectedGameObject();
    ASSERT_NE(focus, nullptr);
    EXPECT_EQ(focus->Name(), "OK") << "the failure box has the focus, not the list behind it";
    escape(); // the failure box
    EXPECT_EQ(BoxText(), "");
    focus = UI::EventSystem::Current()->CurrentSelectedGameObject();
    ASSERT_NE(focus, nullptr);
    EXPECT_EQ(focus->Name(), "PackItem") << "the list takes the focus back";
    escape();
    EXPECT_TRUE(GameManager::Instance()->IsState(kItemsState));
}

} // namespace
