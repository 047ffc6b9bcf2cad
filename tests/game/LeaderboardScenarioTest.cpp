// Two block games by two players in the real scene, headless: the first player renames themselves on
// the leaderboard screen with typed keys, both games reach the local leaderboard, and the screen
// (opened from the game-over panel with a scripted tap) lists them best first with the current
// player's row highlighted.

#include "economy/BankManager.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/input/ScriptedInput.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/GameManager.h"
#include "framework/GameMode.h"
#include "framework/PanelManager.h"
#include "game/BlockAutoplay.h"
#include "game/BotTaps.h"
#include "game/EarlierBoardBests.h"
#include "game/GameContent.h"
#include "game/GameScene.h"
#include "game/SceneBuild.h"
#include "platform/SandboxLeaderboardService.h"
#include "scores/LocalSocialPlatform.h"
#include "scores/ScorePanel.h"
#include "scores/SocialManager.h"
#include "tests/game/HeadlessGame.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>

using namespace Engine;
using namespace Tolvane;

namespace {

namespace fs = std::filesystem;

// Squares of nine never fill a line of ten: nine drops per game, each worth 9 or 10 as dealt.
constexpr const char* kSquares = R"({"pieces": [
    {"name": "square", "score": 9, "colors": ["#ff8000"], "rows": ["###", "###", "###"]},
    {"name": "gold", "score": 10, "colors": ["#ffd000"], "rows": ["###", "###", "###"]}],
  "modes": [{"name": "squares", "displayName": "Squares", "gameBoardSize": [10, 10],
    "profile": {"androidLeaderboardId": "Tolvane.Squares"}, "gamePieceDefinitions": ["square", "gold"]}]})";

struct Row {
    std::string rank, name, score;
    bool highlighted;
};

struct LeaderboardScenario : ::testing::Test, TestSupport::HeadlessGame {
    fs::path pieces = TestSupport::ScratchPath("leaderboard-squares.json");
    SocialPlatforms::LocalSocialPlatform store;
    std::FILE* quiet = std::tmpfile();

    LeaderboardScenario() {
        Screen::SetSize(540, 960);
        std::ofstream(pieces) << kSquares;
        Random::InitState(11);
        LoadContent(TOLVANE_LEVELS_FILE, pieces.string());
        std::vector<std::string> errors;
        EXPECT_TRUE(LoadEconomyContent(TOLVANE_BANK_FILE, TOLVANE_ITEMS_FILE, content, errors))
            << (errors.empty() ? "" : errors.front());
    }
    ~LeaderboardScenario() override {
        std::fclose(quiet);
        fs::remove(pieces);
    }
    bool PanelShown(const char* name) const {
        PanelManager* panels = PanelManager::Instance();
        SceneObject* panel = panels ? panels->Get(name) : nullptr;
        return panel && panel->ActiveSelf();
    }
    template <typename Done> void RunUntil(Done done, int limit = 1200) {
        for (int frame = 0; frame < limit && !done(); ++frame)
            rt.Step(1.0f / 60.0f);
        ASSERT_TRUE(done()) << "not reached after " << limit << " frames";
    }
    // Each key pressed and released, a frame apart, as typed.
    void Type(std::initializer_list<KeyCode> keys) {
        for (KeyCode key : keys) {
            ScriptedInput::KeyPress(key);
            rt.Step(1.0f / 60.0f);
            ScriptedInput::KeyRelease(key);
            rt.Step(1.0f / 60.0f);
        }
    }
    // The rows the leaderboard screen shows, top first.
    std::vector<Row> ShownRows() const {
        std::vector<Row> rows;
        SceneObject* panel = PanelManager::Instance()->Get("leaderboard");
        if (!panel->ActiveInHierarchy())
            return rows;
        auto* scores = panel->GetComponent<ScorePanel>();
        for (Transform* child : scores->scrollViewContent->GetTransform().Children()) {
            SceneObject* o = &child->GetSceneObject();
            if (!o->ActiveSelf() || o == scores->header.Get())
                continue;
            Row row{};
            for (UI::Text* t : o->GetComponentsInChildren<UI::Text>()) {
                const std::string& n = t->GetSceneObject()->Name();
                (n == "rank" ? row.rank : n == "userid" ? row.name : row.score) = t->GetText();
            }
            row.highlighted = o->GetComponent<UI::Image>()->Color().a > 0.0f;
            rows.push_back(row);
        }
        return rows;
    }
};

TEST_F(LeaderboardScenario, TwoPlayersGamesAreListedBestFirstWithTheCurrentPlayerHighlighted) {
    leaderboard.ConnectStore(&store, "anna");
    StartScene(kBlockPuzzleState);
    auto* bot = rt.CreateObject("Bot")->AddComponent<BlockAutoplay>();
    bot->output = quiet;

    RunUntil([&] { return bot->GamesPlayed() == 1; });
    const int anna = Prefs::GetInt(GameManager::CURRENT_SCORE_KEY);
    bot->SetEnabled(false);

    // The board of one game; then the name is changed from the screen, by keys.
    ASSERT_TRUE(BotTaps::TapButton(rt, "GameOverLeaderboard"));
    RunUntil([&] { return !ShownRows().empty(); }, 30);
    ASSERT_EQ(ShownRows().size(), 1u);
    EXPECT_TRUE(ShownRows()[0].highlighted);
    ASSERT_TRUE(BotTaps::TapButton(rt, "LeaderboardRename"));
    RunUntil([&] { return PanelShown("playername"); }, 5);
    Type({KeyCode::Backspace, KeyCode::Backspace, KeyCode::Backspace, KeyCode::Backspace, KeyCode::B,
          KeyCode::E, KeyCode::N, KeyCode::Return});
    RunUntil([&] { return PanelShown("leaderboard"); }, 5);
    EXPECT_EQ(leaderboard.LocalUserId(), "ben");
    ASSERT_TRUE(BotTaps::TapButton(rt, "LeaderboardClose"));
    RunUntil([&] { return PanelShown("gameover"); }, 5);
    bot->SetEnabled(true); // the next game is ben's
    RunUntil([&] { return bot->GamesPlayed() == 2; });
    const int ben = Prefs::GetInt(GameManager::CURRENT_SCORE_KEY);
    rt.Destroy(bot->GetSceneObject());
    ASSERT_TRUE(PanelShown("gameover"));

    ASSERT_TRUE(BotTaps::TapButton(rt, "GameOverLeaderboard"));
    RunUntil([&] { return !ShownRows().empty(); }, 30);
    const std::vector<Row> rows = ShownRows();
    ASSERT_EQ(rows.size(), 2u);
    // Best first (equal scores may stand either way), ranked #1 and #2, only ben's row coloured.
    const int benRow = rows[0].name == "ben" ? 0 : 1;
    const int annaRow = 1 - benRow;
    EXPECT_EQ(rows[static_cast<std::size_t>(annaRow)].name, "anna");
    EXPECT_EQ(rows[static_cast<std::size_t>(benRow)].score, std::to_string(ben));
    EXPECT_EQ(rows[static_cast<std::size_t>(annaRow)].score, std::to_string(anna));
    EXPECT_GE(std::stoi(rows[0].score), std::stoi(rows[1].score));
    EXPECT_EQ(rows[0].rank, "#1");
    EXPECT_EQ(rows[1].rank, "#2");
    EXPECT_TRUE(rows[static_cast<std::size_t>(benRow)].highlighted) << "ben plays now";
    EXPECT_FALSE(rows[static_cast<std::size_t>(annaRow)].highlighted);

    // Back leaves for the game-over panel, without recording or paying for the game again.
    const std::size_t reports = leaderboard.Reports().size();
    const int coins = BankManager::Bank();
    ASSERT_TRUE(BotTaps::TapButton(rt, "LeaderboardClose"));
    RunUntil([&] { return PanelShown("gameover"); }, 5);
    rt.Step(1.0f / 60.0f);
    EXPECT_EQ(leaderboard.Reports().size(), reports);
    EXPECT_GT(coins, 0) << "the two games were paid for";
    EXPECT_EQ(BankManager::Bank(), coins);
}

TEST(LeaderboardIds, EveryShippedModeReportsToTheBoardItsScreenShows) {
    GameContent content;
    std::vector<std::string> errors, warnings;
    ASSERT_TRUE(LoadGameContent(TOLVANE_LEVELS_FILE, TOLVANE_PIECES_FILE, content, errors, warnings));
    Runtime rt;
    auto* game = rt.CreateObject("Game")->AddComponent<GameManager>();
    game->gameModes = content.pieces.ModeList();
    ASSERT_FALSE(game->gameModes.empty());
    for (const GameMode* mode : game->gameModes) {
        game->SetMode(mode);
        EXPECT_EQ(mode->profile.LeaderboardId(), ScorePanel::LeaderboardId()) << mode->name;
    }
}

} // namespace

namespace {

// The name is also typed from the options: the name panel opens over them, Escape leaves it with the
// name kept, Enter renames, and the options are still there with the focus back on their row.
TEST_F(LeaderboardScenario, TheOptionsNameRowRenamesOverTheOptions) {
    leaderboard.ConnectStore(&store, "anna");
    RegisterGameScene(rt, content, GameSceneOptions{});
    rt.LoadSceneNow(kGameSceneName);
    for (int i = 0; i < 40; ++i) // the menu has come in
        rt.Step(1.0f / 60.0f);
    const auto selected = [] {
        const SceneObject* o = UI::EventSystem::Current()->CurrentSelectedGameObject();
        return o ? o->Name() : std::string();
    };
    const auto nameOnRow = [this] {
        SceneObject* line = FindBelow(rt.Find("options"), "PlayerName");
        UI::Text* t = line ? line->GetComponentInChildren<UI::Text>() : nullptr;
        return t ? t->GetText() : std::string("(none)");
    };
    ASSERT_TRUE(BotTaps::TapButton(rt, "Options"));
    RunUntil([&] { return PanelShown("options"); }, 5);
    for (int i = 0; i < 2; ++i) // its rows are laid out by the next frame
        rt.Step(1.0f / 60.0f);
    EXPECT_EQ(nameOnRow(), "anna");

    struct Case {
        KeyCode leaveWith;
        const char* nameAfter;
    };
    for (const Case c : {Case{KeyCode::Escape, "anna"}, Case{KeyCode::Return, "cleo"}}) {
        SCOPED_TRACE(c.nameAfter);
        ASSERT_TRUE(BotTaps::TapButton(rt, "OptionsPlayerName"));
        RunUntil([&] { return PanelShown("playername"); }, 5);
        EXPECT_TRUE(PanelShown("options")) << "the options stay beneath";
        Type({KeyCode::Backspace, KeyCode::Backspace, KeyCode::Backspace, KeyCode::Backspace, KeyCode::C,
              KeyCode::L, KeyCode::E, KeyCode::O, c.leaveWith});
        RunUntil([&] { return !PanelShown("playername"); }, 5);
        EXPECT_TRUE(PanelShown("options"));
        EXPECT_EQ(leaderboard.LocalUserId(), c.nameAfter);
        EXPECT_EQ(selected(), "OptionsPlayerName");
        EXPECT_EQ(nameOnRow(), c.nameAfter) << "the row shows the name now in use";
    }
    Type({KeyCode::Escape});
    EXPECT_FALSE(PanelShown("options"));
}

} // namespace

namespace {

// A best kept under a mode's earlier board id is the mode's best once the game has started.
TEST_F(LeaderboardScenario, ABestUnderTheEarlierBoardIdIsKeptByTheGame) {
    Prefs::SetInt("tolvane.blockpuzzle.squares.highscore", 120);
    RegisterGameScene(rt, content, GameSceneOptions{});
    rt.LoadSceneNow(kGameSceneName);
    rt.Step(1.0f / 60.0f);
    EXPECT_EQ(SocialManager::Instance()->GetHighScore("Tolvane.Squares"), 120);
    EXPECT_FALSE(Prefs::HasKey("tolvane.blockpuzzle.squares.highscore"));
}

TEST(EarlierBoardBests, TheHigherOfTheTwoBestsStays) {
    GameMode mode;
    mode.name = "classic";
    mode.profile.androidLeaderboardId = "Tolvane.Classic";
    struct Case {
        int earlier, now; // -1: not stored
        int kept;
    };
    for (const Case c : {Case{120, -1, 120}, Case{5, 40, 40}, Case{-1, 40, 40}, Case{90, 40, 90}}) {
        SCOPED_TRACE(std::to_string(c.earlier) + " / " + std::to_string(c.now));
        Prefs::DeleteAll();
        if (c.earlier >= 0)
            Prefs::SetInt("tolvane.blockpuzzle.classic.highscore", c.earlier);
        if (c.now >= 0)
            Prefs::SetInt("Tolvane.Classic.highscore", c.now);
        CarryOverEarlierBests({&mode});
        EXPECT_EQ(Prefs::GetInt("Tolvane.Classic.highscore", -1), c.kept);
        EXPECT_FALSE(Prefs::HasKey("tolvane.blockpuzzle.classic.highscore"));
    }
}

} // namespace
