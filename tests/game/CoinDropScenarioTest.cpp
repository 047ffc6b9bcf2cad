// Coins from cleared lines in the real scene, headless: the bot drops half-width bars, every
// cleared line drops pooled coins that fall through the physics world into the collector, and
// each pickup pays the bank and counts "current.coins".

#include "economy/BankManager.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/TextMesh.h"
#include "game/BlockAutoplay.h"
#include "game/GameScene.h"
#include "pool/Pickup.h"
#include "pool/PoolManager.h"
#include "tests/game/HeadlessGame.h"
#include "widgets/PickupText.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>

using namespace Engine;
using namespace Tolvane;

namespace {

namespace fs = std::filesystem;

// Two bars of half the board's width side by side clear a row.
constexpr const char* kBars = R"({"pieces": [{"name": "bar", "score": 10, "colors": ["#40a0ff"],
    "rows": ["#####"]}],
  "modes": [{"name": "bars", "displayName": "Bars", "gameBoardSize": [10, 10],
    "profile": {"androidLeaderboardId": "test.bars"}, "gamePieceDefinitions": ["bar"]}]})";

struct CoinDropScenario : ::testing::Test, TestSupport::HeadlessGame {
    TestSupport::ScratchFile pieces{"scenario-bars.json", kBars};
    std::FILE* quiet = std::tmpfile();

    CoinDropScenario() {
        Screen::SetSize(540, 960);
        LoadContent(TOLVANE_LEVELS_FILE, pieces.path.string());
    }
    ~CoinDropScenario() override { std::fclose(quiet); }
};

TEST_F(CoinDropScenario, ClearedLinesDropCoinsThatFallIntoTheCollectorAndPayTheBank) {
    Prefs::SetInt("player.firsttime", 0); // no tutorial in the way
    StartScene(kBlockPuzzleState);
    auto* bot = rt.CreateObject("Bot")->AddComponent<BlockAutoplay>();
    bot->output = quiet;

    bool sawFalling = false, sawText = false;
    std::map<const SceneObject*, float> lastY;
    int frames = 0;
    while (Prefs::GetInt(Pickup::COINS_KEY, 0) < 4 && frames++ < 1200) {
        rt.Step(1.0f / 60.0f);
        for (Pickup* coin : rt.FindObjectsOfType<Pickup>()) {
            const float y = coin->GetTransform().Position().y;
            auto it = lastY.find(coin->GetSceneObject());
            if (it != lastY.end() && y < it->second - 0.01f)
                sawFalling = true;
            lastY[coin->GetSceneObject()] = y;
        }
        for (PickupText* text : rt.FindObjectsOfType<PickupText>()) {
            const TextMesh* mesh = text->GetComponent<TextMesh>();
            if (mesh->Text().find("+10") == std::string::npos)
                continue;
            sawText = true;
            // Readable beside a coin: an em of world units times the object's scale.
            EXPECT_GT(mesh->CharacterSize() * text->GetTransform().LocalScale().y, 0.3f);
        }
    }
    const int coins = Prefs::GetInt(Pickup::COINS_KEY, 0);
    ASSERT_GE(coins, 4) << "no coins collected after " << frames << " frames";
    EXPECT_TRUE(sawFalling);
    EXPECT_TRUE(sawText);
    EXPECT_EQ(BankManager::Bank(), 10 * coins);
    EXPECT_EQ(Prefs::GetInt("bank.bank"), 10 * coins);
    // Collected coins went back to the pool: nothing collected stays handed out.
    for (Pickup* coin : rt.FindObjectsOfType<Pickup>())
        EXPECT_TRUE(coin->GetSceneObject()->ActiveSelf());
}

} // namespace
