// A whole block-puzzle game in the real scene, headless: the bot drags pieces with scripted pointer
// input until the game is over; the scores, keys and the leaderboard report are then checked.

#include "blockpuzzle/Puzzle.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/EventSystem.h"
#include "framework/GameManager.h"
#include "framework/PanelManager.h"
#include "game/BlockAutoplay.h"
#include "game/GameContent.h"
#include "game/GameScene.h"
#include "platform/SandboxLeaderboardService.h"
#include "tests/game/HeadlessGame.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

using namespace Engine;
using namespace Tolvane;

namespace {

namespace fs = std::filesystem;

// Squares of nine never fill a line of ten: nine drops, then no square fits.
constexpr const char* kSquares = R"({"pieces": [{"name": "square", "score": 9, "colors": ["#ff8000"],
    "rows": ["###", "###", "###"]}],
  "modes": [{"name": "squares", "displayName": "Squares", "gameBoardSize": [10, 10],
    "profile": {"androidLeaderboardId": "test.squares"}, "gamePieceDefinitions": ["square"]}]})";

struct BlockGameScenario : ::testing::Test, TestSupport::HeadlessGame {
    TestSupport::ScratchFile pieces{"squares.json", kSquares};
    std::FILE* quiet = std::tmpfile();

    BlockGameScenario() {
        Screen::SetSize(540, 960);
        LoadContent(TOLVANE_LEVELS_FILE, pieces.path.string());
    }
    ~BlockGameScenario() override { std::fclose(quiet); }
    bool GameOverShown() const {
        PanelManager* panels = PanelManager::Instance();
        SceneObject* panel = panels ? panels->Get(Puzzle::GAMEOVER_PANEL) : nullptr;
        return panel && panel->ActiveSelf();
    }
};

TEST_F(BlockGameScenario, APlayedGameEndsOnTheGameOverPanelWithItsScoresRecorded) {
    StartScene(kBlockPuzzleState);
    auto* bot = rt.CreateObject("Bot")->AddComponent<BlockAutoplay>();
    bot->output = quiet;
    int frames = 0;
    while (!GameOverShown() && frames++ < 600)
        rt.Step(1.0f / 60.0f);
    ASSERT_TRUE(GameOverShown()) << "no game over after " << frames << " frames";
    rt.Step(1.0f / 60.0f); // the leaderboard answers in a later frame

    EXPECT_EQ(Prefs::GetInt("score"), 81) << "nine squares of 9, nothing cleared";
    EXPECT_EQ(Prefs::GetInt("current.points"), 9) << "the last drop's points";
    EXPECT_EQ(Prefs::GetInt("current.score"), 81);
    EXPECT_EQ(Prefs::GetInt("current.newhighscore"), 1);
    EXPECT_EQ(Prefs::GetString("highscore.gamemode"), "Squares");
    EXPECT_EQ(Prefs::GetInt("highscore.score"), 81);
    EXPECT_EQ(Prefs::GetInt("test.squares.highscore"), 81);
    ASSERT_EQ(leaderboard.Reports().size(), 1u);
    EXPECT_EQ(leaderboard.Reports()[0].leaderboardId, "test.squares");
    EXPECT_EQ(leaderboard.Reports()[0].value, 81);
    EXPECT_FALSE(Prefs::GetInt("player.firsttime", 1) == 1) << "the tutorial was finished on the way";
}

} // namespace
