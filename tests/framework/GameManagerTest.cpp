/*
 * Covers two jobs of the game manager: switching between named states by activating and
 * deactivating their objects, and recording the score of a finished game. The state tests write
 * activations and state signals into one journal, so a single comparison proves order as well as
 * content. The report tests follow a score from the preferences into the last-game and high-score
 * keys, the player's experience and the leaderboard service. Both fixtures open their own
 * preference store and build the scene inside a BuildScope, which must close before the manager is
 * used.
 */
#include "framework/GameManager.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsStore.h"
#include "platform/SandboxLeaderboardService.h"
#include "scores/PlayerStats.h"
#include "scores/SocialManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;
using namespace Tolvane;
using Lines = std::vector<std::string>;

namespace {

// Writes the activation callbacks of its object into a shared journal.
struct ActivationProbe : Component {
    // Must be set before the first callback, which uses it unchecked. StateObject sets it and
    // deactivates the object while the BuildScope is open, so building the scene leaves no entries
    // of its own.
    Lines* journal = nullptr;
    void OnEnable() override { journal->push_back("enable " + GetSceneObject()->Name()); }
    void OnDisable() override { journal->push_back("disable " + GetSceneObject()->Name()); }
};

// A game object with the manager and four states below it: "MainMenu" on Menu, "StartGame" on
// Play, and "LevelComplete" and "GameComplete" sharing the object Done. Every state object starts
// inactive, as the scene is expected to have them.
struct StatesFixture : ::testing::Test {
    PrefsStore store; // before the runtime: subsystems outlive it
    // Sends Prefs calls to the store above while the fixture lives, so a test neither sees nor
    // leaves entries elsewhere.
    Prefs::Scope prefs{store};
    Lines journal; // outlives the runtime, whose teardown still disables the probes
    Runtime rt;
    LogCapture log;
    GameManager* manager = nullptr;
    SceneObject* menu = nullptr;
    SceneObject* play = nullptr;
    SceneObject* done = nullptr;

    // The state's name is separate from the object's, because one object can carry several states.
    // Journal lines use the state's name for signals and the object's name for activations.
    GameState* AddState(SceneObject* obj, const std::string& name) {
        auto* state = obj->AddComponent<GameState>();
        state->stateName = name;
        // Record whether the object is active when each signal fires.
        state->OnStateStart.AddListener([this, obj, name] {
            journal.push_back("start " + name + (obj->ActiveSelf() ? " (active)" : " (inactive)"));
        });
        state->OnStateExit.AddListener([this, obj, name] {
            journal.push_back("exit " + name + (obj->ActiveSelf() ? " (active)" : " (inactive)"));
        });
        return state;
    }
    SceneObject* StateObject(SceneObject* parent, const char* name) {
        SceneObject* obj = rt.CreateObject(name, parent);
        obj->AddComponent<ActivationProbe>()->journal = &journal;
        obj->SetActive(false);
        return obj;
    }
    void Build(const std::string& initialState) {
        // The initial state and all state objects are set up while the scope is open. The manager
        // starts when it closes at the end of Build, and finds them complete.
        Runtime::BuildScope scope(rt);
        SceneObject* game = rt.CreateObject("Game");
        manager = game->AddComponent<GameManager>();
        manager->initialState = initialState;
        // Nested one level deeper, to show the collection searches all descendants.
        SceneObject* screens = rt.CreateObject("Screens", game);
        menu = StateObject(screens, "Menu");
        AddState(menu, "MainMenu");
        play = StateObject(screens, "Play");
        AddState(play, "StartGame");
        done = StateObject(screens, "Done");
        AddState(done, "LevelComplete");
        AddState(done, "GameComplete");
    }
};

} // namespace

TEST_F(StatesFixture, CreationEntersTheInitialStateActivatingItBeforeItsStart) {
    Build("MainMenu");
    // The states that were not chosen write nothing, and the object is active by the time its
    // start signal fires.
    EXPECT_EQ(journal, (Lines{"enable Menu", "start MainMenu (active)"}));
    // An ASSERT, since the next line dereferences the result.
    ASSERT_NE(manager->Current(), nullptr);
    EXPECT_EQ(manager->Current()->stateName, "MainMenu");
    EXPECT_TRUE(manager->IsState("MainMenu"));
    EXPECT_FALSE(play->ActiveSelf());
}

TEST_F(StatesFixture, WithoutAnInitialStateThereIsNoCurrentState) {
    Build("");
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(manager->Current(), nullptr);
    // Without a current state there is nothing to compare with, so both names give false.
    EXPECT_FALSE(manager->IsState(""));
    EXPECT_FALSE(manager->IsState("MainMenu"));
}

// A switch has four steps in a fixed order: the exit signal while the old object is still active,
// its deactivation, the activation of the new object, and the start signal. Listeners to either
// signal therefore find their state's object active.
TEST_F(StatesFixture, SwitchingExitsAndDeactivatesTheOldStateThenActivatesAndStartsTheNew) {
    Build("MainMenu");
    journal.clear();
    manager->SetState("StartGame"); // an inactive state is found too
    EXPECT_EQ(journal,
              (Lines{"exit MainMenu (active)", "disable Menu", "enable Play", "start StartGame (active)"}));
    EXPECT_FALSE(menu->ActiveSelf());
    EXPECT_TRUE(play->ActiveSelf());
    EXPECT_TRUE(manager->IsState("StartGame"));
    EXPECT_FALSE(manager->IsState("MainMenu"));
}

TEST_F(StatesFixture, TheCurrentStateIsNeverReentered) {
    Build("MainMenu");
    journal.clear();
    manager->SetState("MainMenu");
    // Neither an exit nor a second start is signalled when the current state is set again.
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(menu->ActiveSelf());
}

TEST_F(StatesFixture, AnUnknownNameLogsTheErrorAndChangesNothing) {
    Build("MainMenu");
    journal.clear();
    // The second name differs from a real one only in case, which shows that names are matched
    // exactly.
    for (const char* name : {"Nope", "mainmenu", ""}) {
        // Emptied in each round so that the comparison below proves one error per call.
        log.Clear();
        manager->SetState(name);
        EXPECT_EQ(log.Texts(LogLevel::Error), Lines{"unknown gamestate '" + std::string(name) + "'"});
    }
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(manager->IsState("MainMenu"));
    EXPECT_TRUE(menu->ActiveSelf());
}

TEST_F(StatesFixture, TwoStatesOnOneObjectHandOverWithoutDeactivatingIt) {
    Build("LevelComplete");
    journal.clear();
    manager->SetState("GameComplete");
    // A switch that turned the shared object off and on again would add "disable Done" and "enable
    // Done" between these two entries.
    EXPECT_EQ(journal, (Lines{"exit LevelComplete (active)", "start GameComplete (active)"}));
    EXPECT_TRUE(done->ActiveSelf());
    EXPECT_TRUE(manager->IsState("GameComplete"));
}

// ---- Modes and the end-of-game report --------------------------------------------------------------

namespace {

struct ReportFixture : ::testing::Test {
    PrefsStore store;
    Prefs::Scope prefs{store};
    Runtime rt;
    LogCapture log;
    // Built on the runtime, so it is declared after it and destroyed before it.
    Platform::SandboxLeaderboardService service{rt};
    GameMode classic;
    GameMode blitz;
    GameManager* manager = nullptr;
    SocialManager* social = nullptr;
    Lines announced;

    ReportFixture() {
        classic.name = "ClassicMode";
        classic.displayName = "Classic";
        classic.profile.androidLeaderboardId = "board.classic";
        classic.profile.iosLeaderboardId = "ios.classic"; // carried, not used
        blitz.name = "BlitzMode";
        blitz.displayName = "Blitz";
        blitz.profile.androidLeaderboardId = "board.blitz";

        Runtime::BuildScope scope(rt);
        // The stats and the social manager share one object, so destroying the social manager's
        // object removes both.
        SceneObject* services = rt.CreateObject("Services");
        auto* stats = services->AddComponent<PlayerStats>();
        // Collects the keys the stats announce, in order, so a test can also prove that a key was
        // written silently.
        stats->playerStatsUpdateEvent.AddListener(
            [this](const std::string& key) { announced.push_back(key); });
        social = services->AddComponent<SocialManager>();
        manager = rt.CreateObject("Game")->AddComponent<GameManager>();
        // The order matters: the first entry is the mode used until another is set.
        manager->gameModes = {&classic, &blitz};
    }
};

} // namespace

TEST_F(ReportFixture, TheFirstModeIsChosenOnFirstReadAndKeptUntilAnotherIsSet) {
    // This read makes the choice. Without it, the reordering below would decide which mode comes
    // first.
    EXPECT_EQ(manager->Mode(), &classic);
    manager->gameModes = {&blitz, &classic}; // the choice is made; reordering does not change it
    EXPECT_EQ(manager->Mode(), &classic);
    manager->SetMode(&blitz);
    EXPECT_EQ(manager->Mode(), &blitz);
    EXPECT_FALSE(store.HasKey("current.gamemode")) << "the mode lives in memory only";
}

// Runs one report for a tie, a better and a worse score against a best of 120. The comparison is
// strict: 120 leaves the old record and its mode "Earlier" in place, while 121 sets the flag to 1
// and replaces both with 121 and "Classic".
TEST_F(ReportFixture, ScoreAgainstTheHighScore) {
    struct Case {
        int score;
        bool newHighScore;
    };
    for (const Case c : {Case{120, false}, Case{121, true}, Case{80, false}}) {
        SCOPED_TRACE(c.score);
        // Each round starts from an empty store, otherwise results of the round before could
        // satisfy the checks.
        store.DeleteAll();
        // The best score is kept under the leaderboard id followed by ".highscore", and
        // GetHighScore below reads the same entry by id.
        store.SetInt("board.classic.highscore", 120);
        store.SetString("highscore.gamemode", "Earlier");
        store.SetInt("highscore.score", 120);
        store.SetInt("score", c.score);

        manager->ReportScore();

        // The default of -1 tells a missing key from a stored 0.
        EXPECT_EQ(store.GetInt("current.score", -1), c.score);
        EXPECT_EQ(store.GetString("current.gamemode"), "Classic");
        EXPECT_EQ(store.GetInt("current.newhighscore", -1), c.newHighScore ? 1 : 0);
        EXPECT_EQ(store.GetString("highscore.gamemode"), c.newHighScore ? "Classic" : "Earlier");
        EXPECT_EQ(store.GetInt("highscore.score", -1), c.newHighScore ? c.score : 120);
        EXPECT_EQ(social->GetHighScore("board.classic"), c.newHighScore ? c.score : 120);
        EXPECT_EQ(store.GetInt("score", -1), c.score) << "the running score is left alone";
    }
}

TEST_F(ReportFixture, ReportAddsExperienceAnnouncesOnlyItAndReportsUnderTheModesLeaderboard) {
    manager->SetMode(&blitz);
    PlayerStats::SetInt("score", 300);
    Prefs::SetInt("user.exp", 50);
    // Drops whatever the set-up above announced, so the list holds only what the report causes.
    announced.clear();

    manager->ReportScore();

    // The 50 points already held plus the score of 300.
    EXPECT_EQ(PlayerStats::UserExp(), 350);
    EXPECT_EQ(announced, Lines{"user.exp"}) << "the last-game keys are written without announcement";
    // Checked with ASSERT because the next lines index the first report.
    ASSERT_EQ(service.Reports().size(), 1u);
    EXPECT_EQ(service.Reports()[0].leaderboardId, "board.blitz");
    EXPECT_EQ(service.Reports()[0].value, 300);
    EXPECT_EQ(Prefs::GetString("current.gamemode"), "Blitz");
    // No best score was stored for this mode, so 300 counts as a new one and the record names
    // Blitz.
    EXPECT_EQ(Prefs::GetString("highscore.gamemode"), "Blitz");

    // The sandbox answers in a later frame, and only then is the outcome logged.
    EXPECT_FALSE(log.Contains(LogLevel::Info, "SCORE REPORTED: True"));
    rt.Step(1.0f / 60.0f);
    EXPECT_EQ(log.Texts(LogLevel::Info), Lines{"SCORE REPORTED: True"});
}

TEST_F(ReportFixture, TheHighScoreIsComparedAsTheSignedValueTheLeaderboardStores) {
    // A best score above 2^31 is kept in 32 bits and reads back negative, so any score beats it.
    social->SetHighScore("board.classic", 3'000'000'000LL);
    // In 32 bits 3000000000 becomes 3000000000 - 4294967296 = -1294967296. Were it not negative,
    // the score of 5 below could not beat it.
    ASSERT_LT(social->GetHighScore("board.classic"), 0);
    Prefs::SetInt("score", 5);
    manager->ReportScore();
    EXPECT_EQ(Prefs::GetInt("current.newhighscore", -1), 1);
    EXPECT_EQ(Prefs::GetInt("highscore.score", -1), 5);
}

TEST_F(ReportFixture, AHugeScoreSaturatesTheExperienceInsteadOfOverflowing) {
    // At one point per level, 1 + 2147483647 would be one past the largest int. Held at
    // 2147483647, the sum turns into that many levels with no experience left over.
    Prefs::SetInt("user.exp_per_level", 1);
    Prefs::SetInt("user.exp", 1);
    Prefs::SetInt("score", 2147483647);
    manager->ReportScore(); // exp + score passes int32; the roll-over then gets the largest int
    EXPECT_EQ(PlayerStats::UserLevel(), 2147483647);
    EXPECT_EQ(PlayerStats::UserExp(), 0);
}

TEST_F(ReportFixture, WithoutModesOrLeaderboardServiceNothingIsRecorded) {
    Prefs::SetInt("score", 10);
    // The score is set but the manager that would take it is gone. The report then stops before
    // writing anything, so neither the last-game keys nor the experience change.
    rt.Destroy(social->GetSceneObject());
    manager->ReportScore();
    EXPECT_FALSE(Prefs::HasKey("current.score"));
    EXPECT_EQ(PlayerStats::UserExp(), 0);
    EXPECT_EQ(log.Texts(LogLevel::Error),
              Lines{"ReportScore: no SocialManager in the scene; the score is not recorded"});

    // Removes the error just checked, so the comparison below sees only the one about missing
    // modes.
    log.Clear();
    // A second manager with an empty mode list: Mode() returns null and logs an error instead of
    // reading a first entry.
    auto* empty = rt.CreateObject("EmptyGame")->AddComponent<GameManager>();
    EXPECT_EQ(empty->Mode(), nullptr);
    EXPECT_EQ(log.Texts(LogLevel::Error), Lines{"GameManager lists no game modes"});
}
