// Coins earned in the real scene: the bots play through the same input a person uses, and the
// main account grows by the payouts of the bank file.

#include "blockpuzzle/Puzzle.h"
#include "economy/BankManager.h"
#include "economy/ThemeCatalog.h"
#include "economy/VirtualStoreManager.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/EventSystem.h"
#include "framework/PanelManager.h"
#include "game/BlockAutoplay.h"
#include "game/GameContent.h"
#include "game/GameScene.h"
#include "game/PathAutoplay.h"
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

// Small, distinct amounts let a wrong balance be traced to its payout: two path levels give 2 * 7
// = 14, one block game 3 plus a tenth of its points. The bonus of 50 is in neither expected total,
// so a test would fail if it were credited.
constexpr const char* kBank = R"({"payouts": {"pathLevel": 7, "blockGame": 3, "blockPointsPerCoin": 10},
  "bonus": {"amount": 50, "periodSeconds": 60}, "lenders": []})";
// Squares of nine never fill a line of ten: nine drops score 81, then no square fits.
constexpr const char* kSquares = R"({"pieces": [{"name": "square", "score": 9, "colors": ["#ff8000"],
    "rows": ["###", "###", "###"]}],
  "modes": [{"name": "squares", "displayName": "Squares", "gameBoardSize": [10, 10],
    "profile": {"androidLeaderboardId": "test.squares"}, "gamePieceDefinitions": ["square"]}]})";

struct CoinScenario : ::testing::Test, TestSupport::HeadlessGame {
    fs::path bankFile = TestSupport::ScratchPath("coins-bank.json");
    fs::path piecesFile = TestSupport::ScratchPath("coins-squares.json");
    std::FILE* quiet = std::tmpfile();

    // Both files must be written before the loaders run. Each stream is a temporary that closes at
    // the end of its statement, so the text is on disk by then.
    CoinScenario() {
        Screen::SetSize(540, 960);
        std::ofstream(bankFile) << kBank;
        std::ofstream(piecesFile) << kSquares;
        LoadContent(TOLVANE_LEVELS_FILE, piecesFile.string());
        std::vector<std::string> errors;
        // EXPECT rather than ASSERT, because ASSERT returns from the function and a constructor
        // can't do that; a failed load is recorded and the test body still runs.
        EXPECT_TRUE(LoadEconomyContent(bankFile.string(), TOLVANE_ITEMS_FILE, content, errors))
            << (errors.empty() ? "" : errors.front());
    }
    ~CoinScenario() override {
        std::fclose(quiet);
        fs::remove(bankFile);
        fs::remove(piecesFile);
    }
    // Relies on the content loaded by the constructor. The scene is loaded before this returns, so
    // a test can read the managers without stepping a frame first.
    void Start(const char* state) {
        GameSceneOptions options;
        options.startState = state;
        RegisterGameScene(rt, content, options);
        rt.LoadSceneNow(kGameSceneName);
    }
};

TEST_F(CoinScenario, EachCompletedPathLevelPaysOnceAndTheFreeDefaultsAreEquipped) {
    Start(kPathPuzzleState);
    const VirtualStoreManager* store = VirtualStoreManager::Instance();
    ASSERT_NE(store, nullptr);
    ASSERT_NE(EquippedItem(*store, kThemeCategory), nullptr);
    EXPECT_EQ(EquippedItem(*store, kThemeCategory)->cost, 0);
    ASSERT_NE(EquippedItem(*store, kMusicCategory), nullptr);
    EXPECT_EQ(EquippedItem(*store, kMusicCategory)->cost, 0);

    auto* bot = rt.CreateObject("Bot")->AddComponent<PathAutoplay>();
    bot->output = quiet;
    int frames = 0;
    // Stops on the frame that completes the second level, before a third could pay; the cap of
    // 3000 frames is 50 s of game time.
    while (bot->LevelsCompleted() < 2 && frames++ < 3000)
        rt.Step(1.0f / 60.0f);
    ASSERT_EQ(bot->LevelsCompleted(), 2);
    // 2 * 7; a level paid twice would give at least 21.
    EXPECT_EQ(BankManager::Bank(), 14);
}

TEST_F(CoinScenario, AFinishedBlockGamePaysItsBaseAndAShareOfTheScore) {
    Start(kBlockPuzzleState);
    auto* bot = rt.CreateObject("Bot")->AddComponent<BlockAutoplay>();
    bot->output = quiet;
    const auto gameOver = [] {
        PanelManager* panels = PanelManager::Instance();
        SceneObject* panel = panels ? panels->Get(Puzzle::GAMEOVER_PANEL) : nullptr;
        return panel && panel->ActiveSelf();
    };
    int frames = 0;
    while (!gameOver() && frames++ < 600)
        rt.Step(1.0f / 60.0f);
    ASSERT_TRUE(gameOver());
    // One more frame, so that work falling just after the panel opens is done before the balance
    // is read.
    rt.Step(1.0f / 60.0f);
    EXPECT_EQ(Prefs::GetInt("current.score"), 81);
    // 81 points at 10 per coin give 8, the odd point being dropped, on top of the base of 3.
    EXPECT_EQ(BankManager::Bank(), 3 + 8);
}

} // namespace
