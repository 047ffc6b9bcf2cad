// The store in the real scene, through the same taps a player makes: a completed path level pays,
// a theme is bought with its confirmation box and equipped, and a second run of the game on the
// same prefs file finds the theme owned, equipped and applied.

#include "audio/AudioManager.h"
#include "economy/BankManager.h"
#include "economy/BonusButton.h"
#include "economy/ThemeCatalog.h"
#include "economy/VirtualStoreManager.h"
#include "engine/app/Application.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/render/Camera.h"
#include "engine/ui/Animator.h"
#include "engine/ui/EventSystem.h"
#include "framework/GameManager.h"
#include "framework/MessageBox.h"
#include "game/BankScreen.h"
#include "game/BotTaps.h"
#include "game/GameContent.h"
#include "game/GameScene.h"
#include "game/PathAutoplay.h"
#include "game/ThemeStyler.h"
#include "platform/SandboxLeaderboardService.h"

#include "tests/game/HeadlessGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

using namespace Engine;
using namespace Tolvane;

namespace {

namespace fs = std::filesystem;

// Small round figures that the tests count with: 400 coins for a path level, a bonus of 50 each
// minute, and one lender at 10 percent over a term of 3. Changing a value here changes the
// expected balances below.
constexpr const char* kBank = R"({"payouts": {"pathLevel": 400, "blockGame": 0, "blockPointsPerCoin": 0},
  "bonus": {"amount": 50, "periodSeconds": 60},
  "lenders": [{"displayName": "Test Lender", "rate": 0.1, "term": 3, "minLoanAmount": 100, "maxLoanAmount": 400}]})";
// A fixed step of a sixtieth of a second, so step counts can be read as game time: 30 steps are
// half a second, 90 are one and a half.
constexpr float kStep = 1.0f / 60.0f;

// The first object found, or null when the scene has none of that type.
template <typename T> T* FindOne(const Runtime& rt) {
    const std::vector<T*> found = rt.FindObjectsOfType<T>();
    return found.empty() ? nullptr : found.front();
}

// One run of the game: its own runtime and subsystems on the shared prefs file.
struct GameRun {
    // The order of the members matters, since they are built from the top and destroyed from the
    // bottom. The prefs must exist before the scope that refers to them, and the runtime before
    // the parts built on it.
    PrefsStore prefs;
    Prefs::Scope scope{prefs};
    Runtime rt;
    PhysicsWorld2D physics{rt};
    InputSystem input{rt};
    UI::EventSystem events;
    AudioSystem audio;
    Platform::SandboxLeaderboardService leaderboard{rt};

    GameRun(const fs::path& file, const GameContent& content) : prefs(file) {
        rt.AddSubsystem(&prefs);
        rt.AddSubsystem(&events);
        rt.AddSubsystem(&audio);
        GameSceneOptions options;
        // Starts straight in the path puzzle, which is why tests that need the menu begin by
        // tapping "Back" or "Menu".
        options.startState = kPathPuzzleState;
        // The scene has to be registered before it can be loaded by name.
        RegisterGameScene(rt, content, options);
        rt.LoadSceneNow(kGameSceneName);
        Steps(2);
    }
    ~GameRun() {
        // The runtime was given pointers to these members, so they are taken out again before the
        // members are destroyed, in the reverse of the order they were added.
        rt.RemoveSubsystem(&audio);
        rt.RemoveSubsystem(&events);
        rt.RemoveSubsystem(&prefs);
        // Saves what this run changed, so that a later GameRun on the same file can read it.
        prefs.Commit();
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i)
            rt.Step(kStep);
    }
    // A tap where a player would press, and time for the press and release to arrive.
    void Tap(const std::string& button) {
        // ASSERT returns from the function it stands in, so a missing button ends this tap but the
        // calling test goes on.
        ASSERT_TRUE(BotTaps::TapButton(rt, button)) << "no button " << button;
        Steps(6);
    }
};

struct StoreScenario : ::testing::Test {
    fs::path bankFile = TestSupport::ScratchPath("store-bank.json");
    fs::path prefsFile = TestSupport::ScratchPath("store-prefs.db");
    GameContent content;
    // A temporary file that takes the bot's output, keeping it out of the test log.
    std::FILE* quiet = std::tmpfile();

    StoreScenario() {
        // Set before a run loads the scene, so that layout does not depend on the machine's
        // screen.
        Screen::SetSize(540, 960);
        // Prefs left by an interrupted run would bring coins and owned items along, while the
        // tests expect to start with an empty bank.
        fs::remove(prefsFile);
        // The stream is a temporary, closed at the end of this statement. The file is therefore
        // fully written before LoadEconomyContent reads it.
        std::ofstream(bankFile) << kBank;
        std::vector<std::string> errors, warnings;
        EXPECT_TRUE(LoadGameContent(TOLVANE_LEVELS_FILE, TOLVANE_PIECES_FILE, content, errors, warnings));
        EXPECT_TRUE(LoadEconomyContent(bankFile.string(), TOLVANE_ITEMS_FILE, content, errors))
            << (errors.empty() ? "" : errors.front());
    }
    ~StoreScenario() override {
        // A GameRun is local to a test body, so it has already committed and closed down when the
        // files are removed here.
        std::fclose(quiet);
        fs::remove(bankFile);
        fs::remove(prefsFile);
    }
};

TEST_F(StoreScenario, AThemeBoughtWithCoinsFromPlayIsOwnedEquippedAndAppliedInTheNextRun) {
    // The item belongs to the fixture's content, which outlives both runs, so this pointer stays
    // valid throughout the test.
    const VirtualItem* night = content.items->Find("night_theme");
    ASSERT_NE(night, nullptr);
    // With a free theme the balance checks after the purchase would prove nothing.
    ASSERT_GT(night->cost, 0);
    {
        // The block ends the first run, and with it commits the prefs, before the second run opens
        // the same file.
        GameRun run(prefsFile, content);
        EXPECT_EQ(BankManager::Bank(), 0);
        auto* bot = run.rt.CreateObject("Bot")->AddComponent<PathAutoplay>();
        bot->output = quiet;
        // The limit of 3000 frames is 50 seconds of game time. A bot that gets stuck makes the
        // next check fail instead of hanging the test.
        for (int frames = 0; bot->LevelsCompleted() < 1 && frames < 3000; ++frames)
            run.Steps(1);
        ASSERT_EQ(bot->LevelsCompleted(), 1);
        // The bot goes once its level is done. Left in place it could play on, earn more and
        // disturb the taps that follow.
        run.rt.Destroy(bot->GetSceneObject());
        run.Steps(90); // the balance counts up to the pay-out
        EXPECT_EQ(BankManager::Bank(), 400);

        run.Tap("Menu");
        run.Tap("OpenItems");
        ASSERT_TRUE(GameManager::Instance()->IsState("Items"));
        run.Tap("Act-night_theme");
        // The store asks first, in its own words.
        MessageBox* box = MessageBox::Instance();
        ASSERT_TRUE(box && box->panel && box->panel->ActiveSelf());
        EXPECT_EQ(box->textbox->GetText(), VirtualStoreManager::ConfirmText(*night));
        // The first tap just asks: no coins leave the bank until "OK" is pressed.
        EXPECT_EQ(BankManager::Bank(), 400);
        run.Tap("OK");
        EXPECT_EQ(BankManager::Bank(), 400 - night->cost);
        EXPECT_TRUE(night->Purchased());
        // Buying does not equip. The same button has to be tapped again for that.
        EXPECT_FALSE(night->Equipped());

        run.Tap("Act-night_theme"); // now it equips
        EXPECT_TRUE(night->Equipped());
        const VirtualStoreManager* store = VirtualStoreManager::Instance();
        // The store's lookup by category must agree with what the item says of itself.
        EXPECT_EQ(EquippedItem(*store, kThemeCategory), night);
        const auto* styler = FindOne<ThemeStyler>(run.rt);
        ASSERT_TRUE(styler && styler->Current());
        EXPECT_EQ(styler->Current()->itemName, "night_theme");
        // At once: the board already made (hidden on this screen) wears the new tiles.
        const GameBoard* board = styler->board.Get();
        ASSERT_NE(board, nullptr);
        // Empty slots and slots without a state machine are skipped, so the count guards against a
        // loop that compared nothing.
        int restyled = 0;
        for (const auto& slot : board->Slots())
            if (slot && slot->StateMachine()) {
                ++restyled;
                EXPECT_EQ(slot->StateMachine()->states.front().background,
                          styler->Current()->slotStates.front().background);
            }
        EXPECT_GT(restyled, 0);
    }
    {
        // Nothing is tapped in this run. What is checked here has to come from the saved prefs and
        // from loading the scene.
        GameRun second(prefsFile, content);
        EXPECT_EQ(BankManager::Bank(), 400 - night->cost);
        EXPECT_TRUE(night->Purchased());
        EXPECT_TRUE(night->Equipped());
        const auto* styler = FindOne<ThemeStyler>(second.rt);
        ASSERT_TRUE(styler && styler->Current());
        const ThemeLook& look = *styler->Current();
        EXPECT_EQ(look.itemName, "night_theme");
        // The theme is a skin: the item's name and description, and the pictures the game now wears.
        EXPECT_EQ(look.skin.name, night->displayName);
        EXPECT_EQ(look.skin.description, night->description);
        ASSERT_GE(look.skin.assets.size(), 2u);
        // The first two assets have fixed places. The slot pictures checked below may stand
        // anywhere in the list.
        EXPECT_EQ(look.skin.assets[0], look.block);
        EXPECT_EQ(look.skin.assets[1], look.background);
        for (const SpriteState& state : look.slotStates) {
            if (state.background) {
                EXPECT_NE(std::find(look.skin.assets.begin(), look.skin.assets.end(), state.background),
                          look.skin.assets.end())
                    << state.name;
            }
        }
        // Applied: the path puzzle's board is made in the theme's tiles and colours.
        const std::optional<BoardTheme> theme = ReadTheme(*night);
        // ReadTheme returns an optional, so it must hold a value before the colours are read from
        // it.
        ASSERT_TRUE(theme);
        EXPECT_EQ(Camera::Main()->BackgroundColor(), theme->background);
        const PathPuzzle* puzzle = FindOne<PathPuzzle>(second.rt);
        ASSERT_NE(puzzle, nullptr);
        EXPECT_EQ(puzzle->colors, theme->pathColors);
        const GameBoard* board = FindOne<GameBoard>(second.rt);
        ASSERT_TRUE(board && !board->Slots().empty());
        int slots = 0;
        for (const auto& slot : board->Slots())
            if (slot && slot->StateMachine()) {
                ++slots;
                EXPECT_EQ(slot->StateMachine()->states.front().background,
                          look.slotStates.front().background);
            }
        EXPECT_GT(slots, 0);
    }
}

TEST_F(StoreScenario, TheBankScreenLendsAndTakesRepaymentThroughItsButtons) {
    GameRun run(prefsFile, content);
    run.Tap("Back");
    run.Tap("OpenBank");
    ASSERT_TRUE(GameManager::Instance()->IsState("Bank"));
    // A reference to the manager's own lender, so the values read later show what the buttons did
    // to it.
    Lender& lender = *BankManager::Instance()->lenders.front();
    run.Tap("More-0"); // 100 -> 150: steps of 50 over 100..400
    run.Tap("Borrow-0");
    EXPECT_EQ(BankManager::Bank(), 150);
    EXPECT_EQ(lender.LoanAmount(), 150);
    EXPECT_EQ(BankManager::Instance()->Debt(), 150);
    // One loan at a time: the button stays locked while this one is open.
    EXPECT_FALSE(BotTaps::FindButton(run.rt, "Borrow-0")->IsInteractable());
    run.Tap("Repay-0");
    // Repaid before a day has passed, the loan costs exactly the 150 borrowed, so the balance
    // returns to 0.
    EXPECT_EQ(BankManager::Bank(), 0);
    EXPECT_EQ(lender.LoanAmount(), 0);

    // Three days at 10 %: 150 -> 165 -> 181 -> 199, past due, and more than the bank holds.
    run.Tap("Borrow-0");
    // Interest is added to the grown debt and the fraction is dropped each day: 165 x 1.1 = 181.5
    // becomes 181, and 181 x 1.1 = 199.1 becomes 199. Three days also use up the term of 3.
    for (int day = 0; day < 3; ++day)
        lender.AdvanceDay();
    // 40 steps are two thirds of a second, longer than the half second between two refreshes.
    run.Steps(40); // the screen looks again twice a second
    const BankScreen* screen = FindOne<BankScreen>(run.rt);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->rows.front().loan->GetText(), BankScreen::LoanText(lender));
    EXPECT_NE(screen->rows.front().loan->GetText().find("Past due"), std::string::npos);
    EXPECT_TRUE(screen->warning->GetSceneObject()->ActiveSelf());
    // The 150 coins in the bank do not cover 199. The refused repayment must leave loan and
    // balance untouched and say why, with no part payment.
    run.Tap("Repay-0");
    EXPECT_EQ(lender.LoanAmount(), 199);
    EXPECT_EQ(BankManager::Bank(), 150);
    MessageBox* box = MessageBox::Instance();
    ASSERT_TRUE(box && box->panel->ActiveSelf());
    EXPECT_NE(box->textbox->GetText().find("Not enough coins to repay"), std::string::npos);
}

TEST_F(StoreScenario, TheMenuBonusPulsesUntilCollectedThenCountsDown) {
    // A fixed point in time, so the countdown does not depend on when the test runs.
    auto now = std::chrono::system_clock::time_point(std::chrono::hours(24 * 20000));
    // The lambda holds a reference, so moving now further down moves the game's clock as well.
    Application::SetClock([&now] { return now; });
    {
        // The block destroys the run while the test clock is still in place.
        GameRun run(prefsFile, content);
        run.Tap("Back");
        UI::Button* button = BotTaps::FindButton(run.rt, "Bonus");
        ASSERT_NE(button, nullptr);
        const auto* bonus = button->GetSceneObject()->GetComponent<BonusSystem::BonusButton>();
        const auto* animator = button->GetSceneObject()->GetComponent<UI::Animator>();
        EXPECT_EQ(bonus->label->GetText(), "50 Bonus");
        EXPECT_TRUE(animator->IsInState("pulse"));
        run.Tap("Bonus");
        EXPECT_EQ(BankManager::Bank(), 50);
        // One of the 60 seconds has passed, which leaves 59. The 30 steps after it let the label
        // refresh but do not move this clock, so the text is exactly 00:59.
        now += std::chrono::seconds(1);
        run.Steps(30);
        EXPECT_EQ(bonus->label->GetText(), "Bonus 00:59");
        EXPECT_TRUE(animator->IsInState("idle"));
        run.Tap("Bonus"); // not ready: nothing
        EXPECT_EQ(BankManager::Bank(), 50);
    }
    // The lambda refers to a local variable, so the clock is replaced before this function
    // returns.
    Application::SetClock({});
}

TEST_F(StoreScenario, ABoughtTrackEquippedFromTheListBecomesTheMusic) {
    GameRun run(prefsFile, content);
    // The cast gives null when the item is missing or is not a music track, and the check below
    // covers both.
    const auto* track = dynamic_cast<const MusicMetadata*>(content.items->Find("puzzle_track"));
    ASSERT_TRUE(track && track->audio);
    // Exactly the price, so the purchase must leave a balance of 0.
    BankManager::SetBank(track->cost);
    run.Tap("Back");
    // The menu plays the equipped track (the puzzles choose their own).
    const auto* menuTrack = dynamic_cast<const MusicMetadata*>(content.items->Find("menu_track"));
    ASSERT_TRUE(menuTrack && menuTrack->audio);
    EXPECT_EQ(AudioManager::Instance()->MusicSource()->Clip(), menuTrack->audio);
    run.Tap("OpenItems");
    run.Tap("Act-puzzle_track");
    run.Tap("OK");
    EXPECT_EQ(BankManager::Bank(), 0);
    // Owning the track is not enough to change the music. The next tap equips it, and the source
    // switches at once, while the item list is still open.
    EXPECT_EQ(AudioManager::Instance()->MusicSource()->Clip(), menuTrack->audio);
    run.Tap("Act-puzzle_track");
    EXPECT_TRUE(track->Equipped());
    EXPECT_EQ(AudioManager::Instance()->MusicSource()->Clip(), track->audio);
    // One track is worn at a time; back on the menu the new one goes on playing.
    EXPECT_FALSE(menuTrack->Equipped());
    run.Tap("Back");
    EXPECT_EQ(AudioManager::Instance()->MusicSource()->Clip(), track->audio);
}

} // namespace
