// The debug buttons of a development build in the real scene, headless, with the sandbox ads: the
// row sits above the banner, and clicks on it add coins, unlock every store item and finish the level
// being played. Other builds have none of it.

#include "ads/AdMobManager.h"
#include "economy/BankManager.h"
#include "economy/VirtualStoreManager.h"
#include "engine/app/Application.h"
#include "engine/core/Screen.h"
#include "engine/input/ScriptedInput.h"
#include "framework/GameManager.h"
#include "game/DevControls.h"
#include "game/GameScene.h"
#include "platform/SandboxAdSdk.h"
#include "tests/game/HeadlessGame.h"
#include "widgets/DebugOnGuiButton.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace Engine;
using namespace Tolvane;

namespace {

// Drives the whole game scene through a fixture that sets the build flag and installs the ad SDK
// before the game exists, so that whatever depends on them finds them in place from its first
// frame. Start then steps until the banner reports a height, because the layout checks measure
// against it. Clicks go in as scripted pointer input and pass through the frame loop, and their
// effects are read back from the bank, store and game managers. The flag and the installed SDK are
// global to the process, so the destructor resets both.
Platform::SandboxAdSettings QuickAds() {
    Platform::SandboxAdSettings s;
    // With no load delay the banner can come up within the ten frames that Start allows.
    s.loadDelaySeconds = 0.0;
    return s;
}

struct DevControlsScenario : ::testing::Test {
    // Captured when the fixture is constructed, before Start overwrites the flag, so the
    // destructor can put the old value back.
    bool wasDevelopment = Application::IsDevelopmentBuild();
    Platform::SandboxAdSdk sdk{QuickAds()};
    // Built in Start rather than with the fixture, so the flag and the SDK are set first.
    std::unique_ptr<TestSupport::HeadlessGame> game;

    void Start(bool development, int width = 540, int height = 960) {
        Application::SetDevelopmentBuild(development);
        Platform::AdSdk::Install(&sdk);
        game = std::make_unique<TestSupport::HeadlessGame>();
        Screen::SetSize(width, height);
        game->LoadContent(TOLVANE_LEVELS_FILE, TOLVANE_PIECES_FILE);
        std::vector<std::string> errors;
        EXPECT_TRUE(LoadEconomyContent(TOLVANE_BANK_FILE, TOLVANE_ITEMS_FILE, game->content, errors))
            << (errors.empty() ? "" : errors.front());
        GameSceneOptions options;
        // Starting on the path puzzle gives the finish button a level in play.
        options.startState = kPathPuzzleState;
        RegisterGameScene(game->rt, game->content, options);
        game->rt.LoadSceneNow(kGameSceneName);
        // Stops as soon as the banner has a height. Running out of frames is not reported here, so
        // a test that measures against the banner asserts its height itself.
        for (int i = 0;
             i < 10 && !(AdMobManager::Instance() && AdMobManager::Instance()->BannerHeightPixels() > 0); ++i)
            Frame();
    }
    // The game goes first, while the SDK is still installed; the global pointer is cleared before
    // the sdk member it points to is destroyed.
    ~DevControlsScenario() override {
        game.reset();
        Platform::AdSdk::Install(nullptr);
        Application::SetDevelopmentBuild(wasDevelopment);
    }
    void Frame() {
        sdk.WaitUntilIdle();
        game->rt.Step(1.0f / 60.0f);
    }
    DebugOnGuiButton* Button(const std::string& label) const {
        for (DebugOnGuiButton* b : game->rt.FindObjectsOfType<DebugOnGuiButton>())
            if (b->label == label)
                return b;
        return nullptr;
    }
    // A press and release at the button's centre (its rectangle counts y down from the top).
    void Click(const std::string& label) {
        DebugOnGuiButton* b = Button(label);
        ASSERT_NE(b, nullptr) << label;
        // The pointer counts y up from the bottom, so the centre is flipped. On a 960 high screen
        // a button at y 800 with height 40 has its centre 820 from the top and is pressed at 140.
        const Vec2 at{b->rect.x + b->rect.width * 0.5f,
                      static_cast<float>(Screen::Height()) - (b->rect.y + b->rect.height * 0.5f)};
        // A frame runs after the press and another after the release, so the game meets them as
        // two separate input changes.
        ScriptedInput::PointerDown(at);
        Frame();
        ScriptedInput::PointerUp(at);
        Frame();
    }
};

TEST_F(DevControlsScenario, TheRowSitsAboveTheBannerAndItsButtonsAct) {
    Start(true);
    const float banner = AdMobManager::Instance()->BannerHeightPixels();
    ASSERT_GT(banner, 0.0f) << "the banner is up";
    const auto buttons = game->rt.FindObjectsOfType<DebugOnGuiButton>();
    ASSERT_EQ(buttons.size(), 5u);
    for (const DebugOnGuiButton* b : buttons) {
        SCOPED_TRACE(b->label);
        EXPECT_LE(b->rect.y + b->rect.height, static_cast<float>(Screen::Height()) - banner)
            << "clear of the banner";
        EXPECT_GE(b->rect.x, 0.0f);
        EXPECT_LE(b->rect.x + b->rect.width, static_cast<float>(Screen::Width()));
    }

    Click("DEV +500");
    // Exact equality is possible because HeadlessGame clears the prefs, so no coins are carried
    // over from an earlier test.
    EXPECT_EQ(BankManager::Bank(), 500);

    const auto& items = VirtualStoreManager::Instance()->items;
    // If everything were already purchased, the loop after the click would pass even with a button
    // that did nothing.
    ASSERT_TRUE(std::any_of(items.begin(), items.end(), [](const VirtualItem* i) { return !i->Purchased(); }))
        << "a fresh store has items for sale";
    Click("DEV unlock");
    for (const VirtualItem* item : items) {
        EXPECT_TRUE(item->Purchasable()) << item->displayName;
        EXPECT_TRUE(item->Purchased()) << item->displayName;
    }
    EXPECT_EQ(BankManager::Bank(), 500) << "nothing was paid";

    ASSERT_TRUE(GameManager::Instance()->IsState(kPathPuzzleState));
    Click("DEV finish");
    EXPECT_TRUE(GameManager::Instance()->IsState(kLevelCompleteState));
}

// On a wide window the buttons keep out of the play column (where the screens' controls are), still
// above the banner.
TEST_F(DevControlsScenario, AWideWindowStacksTheButtonsBesideThePlayColumn) {
    Start(true, 1280, 720);
    const float banner = AdMobManager::Instance()->BannerHeightPixels();
    ASSERT_GT(banner, 0.0f);
    // The column is a 1080 by 1920 layout scaled to fit the window. At 1280 by 720 the scales are
    // about 1.185 and 0.375; the smaller one wins, so the column is 405 wide and starts at x
    // 437.5.
    const float column = 1080.0f * std::min(1280.0f / 1080.0f, 720.0f / 1920.0f);
    const float columnLeft = (1280.0f - column) * 0.5f;
    const auto buttons = game->rt.FindObjectsOfType<DebugOnGuiButton>();
    ASSERT_EQ(buttons.size(), 5u);
    for (const DebugOnGuiButton* b : buttons) {
        SCOPED_TRACE(b->label);
        EXPECT_LE(b->rect.x + b->rect.width, columnLeft);
        EXPECT_GE(b->rect.y, 0.0f);
        EXPECT_LE(b->rect.y + b->rect.height, 720.0f - banner);
        for (const DebugOnGuiButton* other : buttons) {
            // Two vertical spans overlap when each starts before the other ends. Touching edges
            // are allowed: 0 to 40 and 40 to 80 pass. As x is not compared, two buttons side by
            // side would fail as well.
            const bool overlap = other != b && other->rect.y < b->rect.y + b->rect.height &&
                                 b->rect.y < other->rect.y + other->rect.height;
            EXPECT_FALSE(overlap) << "overlaps " << other->label;
        }
    }
    Click("DEV +500");
    EXPECT_EQ(BankManager::Bank(), 500);
}

TEST_F(DevControlsScenario, AReleaseBuildHasNoDebugButtons) {
    Start(false);
    // Both types are searched, so a controls object left in the scene without any buttons fails
    // too.
    EXPECT_TRUE(game->rt.FindObjectsOfType<DevControls>().empty());
    EXPECT_TRUE(game->rt.FindObjectsOfType<DebugOnGuiButton>().empty());
}

} // namespace
