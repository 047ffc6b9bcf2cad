// A timed block game in the real scene, headless: the mode is chosen from the menu with taps, the
// bot drops single blocks (they always fit, so only the clock can end the game), the bar blinks in
// the last quarter, and when the time is up the game-over panel records the score under the timed
// mode's own leaderboard. Play again starts a full clock.

#include "animation/ImageColorAnimation.h"
#include "blockpuzzle/Puzzle.h"
#include "engine/core/Screen.h"
#include "engine/input/ScriptedInput.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/GameManager.h"
#include "framework/PanelManager.h"
#include "framework/TutorialPanel.h"
#include "game/BlockAutoplay.h"
#include "game/BlockGameSave.h"
#include "game/BotTaps.h"
#include "game/GameScene.h"
#include "scores/PlayerStats.h"
#include "tests/game/HeadlessGame.h"
#include "widgets/GameTimer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

using namespace Engine;
using namespace Tolvane;

namespace {

namespace fs = std::filesystem;

constexpr float kStep = 1.0f / 60.0f;
constexpr int kLimitSeconds = 5;

// An untimed mode first (the one a new run starts with) and the timed one second.
const std::string kPack = R"({"pieces": [{"name": "one", "score": 1, "colors": ["#ff8000"], "rows": ["#"]}],
  "modes": [{"name": "plain", "displayName": "Plain", "gameBoardSize": [10, 10],
    "profile": {"androidLeaderboardId": "test.plain"}, "gamePieceDefinitions": ["one"]},
   {"name": "dash", "displayName": "Dash", "gameBoardSize": [10, 10], "timeLimit": )" +
                          std::to_string(kLimitSeconds) + R"(,
    "profile": {"androidLeaderboardId": "test.dash"}, "gamePieceDefinitions": ["one"]}]})";

struct TimedModeScenario : ::testing::Test, TestSupport::HeadlessGame {
    fs::path pieces = TestSupport::ScratchPath("scenario-timed.json");
    std::FILE* quiet = std::tmpfile();

    TimedModeScenario() {
        Screen::SetSize(540, 960);
        std::ofstream(pieces) << kPack;
        LoadContent(TOLVANE_LEVELS_FILE, pieces.string());
    }
    ~TimedModeScenario() override {
        std::fclose(quiet);
        fs::remove(pieces);
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i)
            rt.Step(kStep);
    }
    void Tap(const std::string& button) {
        ASSERT_TRUE(BotTaps::TapButton(rt, button)) << "no button " << button;
        Steps(6);
    }
    bool GameOverShown() const {
        PanelManager* panels = PanelManager::Instance();
        SceneObject* panel = panels ? panels->Get(Puzzle::GAMEOVER_PANEL) : nullptr;
        return panel && panel->ActiveSelf();
    }
    // The running clock; null while none runs.
    GameTimer* Running() const {
        const auto timers = rt.FindObjectsOfType<GameTimer>();
        return timers.empty() ? nullptr : timers.front();
    }
    std::string Seconds() const { return timer ? timer->timeLeftText->GetText() : "(no timer)"; }
    bool BarShown() const { return timer && timer->fillImage->IsActiveAndEnabled(); }

    Handle<GameTimer> timer; // the scene's one clock, once found running
};

TEST_F(TimedModeScenario, TheClockEndsTheGameAndItsScoreGoesToTheTimedModesOwnBest) {
    Prefs::SetInt("player.firsttime", 0); // no tutorial in the way
    StartScene(kMainMenuState);
    Steps(2);
    Tap("PlayBlock");
    Tap("dash");
    ASSERT_TRUE(GameManager::Instance()->IsState(kBlockPuzzleState));
    timer = Running();
    ASSERT_TRUE(timer);
    ASSERT_TRUE(BarShown());
    EXPECT_EQ(Seconds(), "05");
    EXPECT_EQ(timer->GetState(), GameTimer::State::STARTED);

    auto* bot = rt.CreateObject("Bot")->AddComponent<BlockAutoplay>();
    bot->output = quiet;
    // Until 4.2 s of the 5 are gone (the tap took 0.1 s): playing, the bar in its last quarter and
    // blinking.
    Steps(246);
    EXPECT_GT(Prefs::GetInt(Puzzle::SCORE_KEY), 0) << "the bot has been dropping blocks";
    EXPECT_FALSE(GameOverShown());
    EXPECT_EQ(Seconds(), "01");
    EXPECT_LT(timer->timeLeft, 0.25f);
    EXPECT_NE(timer->Blink(), nullptr);
    EXPECT_NE(timer->fillImage->GetSceneObject()->GetComponent<Tolvane::UI::ImageColorAnimation>(), nullptr);
    EXPECT_FALSE(BlockGameSave::Load()) << "a timed game is not saved for resuming";

    int frames = 0;
    while (!GameOverShown() && frames++ < 120)
        Steps(1);
    ASSERT_TRUE(GameOverShown()) << "the time ran out " << frames << " frames ago";
    EXPECT_LE(frames, 49) << "the game ends in the frame the time runs out";
    rt.Destroy(bot->GetSceneObject()); // it would play again
    // The time may have run out mid-drag: the finger comes up over the panel.
    ScriptedInput::PointerUp();
    Steps(2);
    EXPECT_EQ(timer->GetState(), GameTimer::State::COMPLETE);
    EXPECT_EQ(Running(), nullptr) << "the clock stops with the game";
    EXPECT_FALSE(BarShown()) << "the last drop's points show in its place";
    EXPECT_EQ(Seconds(), "00");
    EXPECT_EQ(timer->timeLeft, 0.0f);
    Steps(2); // the leaderboard answers in a later frame

    const int score = Prefs::GetInt(Puzzle::SCORE_KEY);
    EXPECT_GT(score, 0);
    EXPECT_EQ(Prefs::GetInt("test.dash.highscore"), score);
    EXPECT_EQ(Prefs::GetInt("test.plain.highscore", -1), -1) << "the untimed mode keeps its own best";
    ASSERT_FALSE(leaderboard.Reports().empty());
    EXPECT_EQ(leaderboard.Reports().back().leaderboardId, "test.dash");
    EXPECT_EQ(leaderboard.Reports().back().value, score);

    // The panel stays; the stopped clock does not end anything again.
    Steps(120);
    EXPECT_TRUE(GameOverShown());
    EXPECT_EQ(leaderboard.Reports().size(), 1u);

    Tap("PlayAgain");
    EXPECT_FALSE(GameOverShown());
    EXPECT_EQ(timer->GetState(), GameTimer::State::STARTED);
    EXPECT_EQ(timer->Blink(), nullptr) << "a new game starts without the blink";
    EXPECT_EQ(timer->fillImage->GetSceneObject()->GetComponent<Tolvane::UI::ImageColorAnimation>(), nullptr);
    EXPECT_EQ(Seconds(), "05");
    EXPECT_TRUE(BarShown());
}

// The leave question stops the clock as the options do: the time cannot run out behind it and
// leave a box over the game-over panel that nothing answers.
TEST_F(TimedModeScenario, TheClockStandsWhileTheLeaveQuestionIsOpen) {
    Prefs::SetInt("player.firsttime", 0);
    StartScene(kMainMenuState);
    Steps(2);
    Tap("PlayBlock");
    Tap("dash");
    timer = Running();
    ASSERT_TRUE(timer);
    Tap("Back");
    ASSERT_NE(rt.Find("LeaveBox"), nullptr);
    const float left = timer->timeLeft;
    Steps(600); // twice the game's five seconds
    EXPECT_FALSE(GameOverShown());
    EXPECT_EQ(timer->timeLeft, left);
    ASSERT_TRUE(BotTaps::TapButton(rt, "KeepPlaying"));
    Steps(2);
    EXPECT_EQ(rt.Find("LeaveBox"), nullptr);
    EXPECT_TRUE(GameManager::Instance()->IsState(kBlockPuzzleState));
    Steps(30);
    EXPECT_LT(timer->timeLeft, left) << "the clock runs again";
}

TEST_F(TimedModeScenario, AnUntimedModeShowsNoClock) {
    Prefs::SetInt("player.firsttime", 0);
    StartScene(kMainMenuState);
    Steps(2);
    Tap("PlayBlock");
    Tap("plain");
    ASSERT_TRUE(GameManager::Instance()->IsState(kBlockPuzzleState));
    EXPECT_EQ(Running(), nullptr) << "no running clock";
    Steps(60 * (kLimitSeconds + 1));
    EXPECT_FALSE(GameOverShown());
}

} // namespace

namespace {

// A new player who starts with the timed mode gets no tutorial over the running clock; the first
// untimed game shows it.
TEST_F(TimedModeScenario, TheTutorialWaitsForAnUntimedGame) {
    StartScene(kMainMenuState);
    Steps(2);
    const auto tutorialShown = [] {
        PanelManager* panels = PanelManager::Instance();
        SceneObject* panel = panels ? panels->Get("tutorial") : nullptr;
        return panel && panel->ActiveSelf();
    };
    Tap("PlayBlock");
    Tap("dash");
    ASSERT_TRUE(GameManager::Instance()->IsState(kBlockPuzzleState));
    EXPECT_FALSE(tutorialShown()) << "over the clock";
    EXPECT_TRUE(PlayerStats::GetBool(TutorialPanel::FIRST_TIME_KEY, true)) << "still owed";
    GameManager::Instance()->SetState(kModeSelectState);
    Steps(6);
    Tap("plain");
    EXPECT_TRUE(tutorialShown()) << "the first untimed game";
}

} // namespace
