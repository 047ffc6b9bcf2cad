// Notice dots on the menu in the real scene, headless: solving the last level of a band raises
// "new map", whose dot shows on the path puzzle and level list buttons until one of them is
// pressed; the store button shows the "store" flag whenever the menu is entered.

#include "engine/core/Screen.h"
#include "engine/ui/Image.h"
#include "framework/GameManager.h"
#include "game/BotTaps.h"
#include "game/GameScene.h"
#include "game/NewMapNotice.h"
#include "game/NoticeDots.h"
#include "game/SceneBuild.h"
#include "scores/NotificationManager.h"
#include "tests/game/HeadlessGame.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>

using namespace Engine;
using namespace Tolvane;

namespace {

namespace fs = std::filesystem;

// Strips solved by stepping right: two in the first band, one in the second.
constexpr const char* kLevels =
    R"({"bands": [{"name": "Strips", "levels": 2}, {"name": "Long strips", "levels": 1}],
  "levels": [{"blockCount": 3, "rows": ["S##"]}, {"blockCount": 4, "rows": ["S###"]},
             {"blockCount": 5, "rows": ["S####"]}]})";

// The fixture runs the real scene on the three-strip pack. A test calls Load first, since the
// other helpers need the loaded scene.
struct NoticeDotsScenario : ::testing::Test, TestSupport::HeadlessGame {
    // Built before the constructor body runs, so the level file exists by the time LoadContent
    // reads it.
    TestSupport::ScratchFile levels{"scenario-notices.json", kLevels};

    NoticeDotsScenario() {
        Screen::SetSize(540, 960);
        LoadContent(levels.path.string(), TOLVANE_PIECES_FILE);
    }

    void Load(const char* state) {
        StartScene(state);
        Steps(2);
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i)
            rt.Step(1.0f / 60.0f);
    }
    // Press and release each get a frame of their own, so the game sees the key go down before it
    // comes up.
    void Key(SDL_Keycode key) {
        for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event e{};
            e.key.type = type;
            e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.key.keysym.sym = key;
            input.ProcessEvent(e);
            Steps(1);
        }
    }
    void Tap(const std::string& button) {
        // A failed assertion here leaves only this helper; the calling test runs on, which is why
        // the tests check the state after a tap.
        ASSERT_TRUE(BotTaps::TapButton(rt, button)) << "no button " << button;
        Steps(6);
    }
    // Whether the dot on the named button is showing; false when either is missing.
    bool DotShown(const std::string& button) {
        UI::Button* b = BotTaps::FindButton(rt, button);
        SceneObject* dot = b ? FindBelow(b->GetSceneObject(), "Notice") : nullptr;
        auto* image = dot ? dot->GetComponent<UI::Image>() : nullptr;
        return image && image->IsActiveAndEnabled();
    }
    bool InState(const char* state) const { return GameManager::Instance()->IsState(state); }
};

TEST_F(NoticeDotsScenario, TheLastLevelOfABandShowsNewMapOnTheMenuUntilThePathPuzzleIsOpened) {
    Load(kPathPuzzleState);
    // Two steps right fill the three-cell strip. It is level 0 of a band holding levels 0 and 1,
    // so no band ends here.
    Key(SDLK_RIGHT);
    Key(SDLK_RIGHT);
    ASSERT_TRUE(InState(kLevelCompleteState));
    Tap("Menu");
    ASSERT_TRUE(InState(kMainMenuState));
    EXPECT_FALSE(DotShown("PlayPath")) << "the first band goes on";
    EXPECT_FALSE(DotShown("Levels"));

    Tap("PlayPath");
    ASSERT_TRUE(InState(kPathPuzzleState));
    // Three steps fill the four-cell strip, level 1, the last of the first band.
    for (int i = 0; i < 3; ++i)
        Key(SDLK_RIGHT);
    ASSERT_TRUE(InState(kLevelCompleteState));
    EXPECT_TRUE(NotificationManager::Instance()->IsSet(kNewMapNotice));
    Tap("Menu");
    EXPECT_TRUE(DotShown("PlayPath"));
    EXPECT_TRUE(DotShown("Levels"));

    // Pressing the button clears the flag itself, so both dots must be gone at the next visit to
    // the menu.
    Tap("PlayPath");
    EXPECT_FALSE(NotificationManager::Instance()->IsSet(kNewMapNotice));
    Tap("Back");
    ASSERT_TRUE(InState(kMainMenuState));
    EXPECT_FALSE(DotShown("PlayPath"));
    EXPECT_FALSE(DotShown("Levels"));

    // The band's last level played again, before the new band: nothing new opens.
    Tap("Levels");
    // The buttons count from zero: this is the four-cell strip again, hence three steps.
    Tap("Level1");
    ASSERT_TRUE(InState(kPathPuzzleState));
    for (int i = 0; i < 3; ++i)
        Key(SDLK_RIGHT);
    ASSERT_TRUE(InState(kLevelCompleteState));
    EXPECT_FALSE(NotificationManager::Instance()->IsSet(kNewMapNotice)) << "the band was told of already";
    // The card may be absent or merely inactive; either counts as not shown.
    SceneObject* card = rt.Find("BandNotice");
    EXPECT_TRUE(!card || !card->ActiveInHierarchy()) << "no band notice for a replay";
}

TEST_F(NoticeDotsScenario, TheStoreButtonShowsTheStoreFlagEachTimeTheMenuIsEntered) {
    Load(kMainMenuState);
    // DotShown is also false for a missing button, so without this check the next expectation
    // could pass for the wrong reason.
    ASSERT_NE(BotTaps::FindButton(rt, "OpenItems"), nullptr);
    EXPECT_FALSE(DotShown("OpenItems"));

    NotificationManager::Instance()->SetNotification(kStoreNotice);
    EXPECT_FALSE(DotShown("OpenItems")) << "read when the menu is entered, not followed";
    // Going to the level list and back enters the menu anew, which is when the dot reads its flag.
    Tap("Levels");
    Tap("Back");
    ASSERT_TRUE(InState(kMainMenuState));
    EXPECT_TRUE(DotShown("OpenItems"));
    EXPECT_FALSE(DotShown("PlayPath")) << "each dot has its own flag";

    NotificationManager::Instance()->Reset(kStoreNotice);
    Tap("Levels");
    Tap("Back");
    EXPECT_FALSE(DotShown("OpenItems"));
}

// The level numbers count from zero, and -1 stands for no level at all.
struct BandCase {
    const char* what;
    int completed, highest;
    bool opens;
};

class OpensNewBandTest : public ::testing::TestWithParam<BandCase> {};

TEST_P(OpensNewBandTest, OnlyTheFurthestLevelAtABandsEndOpensTheNext) {
    // Each band gives its name, first level and number of levels: levels 0 and 1, then level 2
    // alone.
    const std::vector<LevelBand> bands{{"one", 0, 2}, {"two", 2, 1}};
    const BandCase& c = GetParam();
    EXPECT_EQ(OpensNewBand(bands, c.completed, c.highest), c.opens);
}

// Level 1 ends the first band, so it opens the next one while it is also the highest. With highest
// at 2 the same level is a replay, and level 2 has no band after it.
INSTANTIATE_TEST_SUITE_P(Cases, OpensNewBandTest,
                         ::testing::Values(BandCase{"last of a band, first time", 1, 1, true},
                                           BandCase{"inside a band", 0, 0, false},
                                           BandCase{"replayed after the next band was played", 1, 2, false},
                                           BandCase{"last of the last band", 2, 2, false},
                                           BandCase{"nothing completed", -1, -1, false}),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, and they must differ: "inside a band" becomes
                             // "inside_a_band".
                             std::string name = info.param.what;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });

TEST(OpensNewBand, APackWithoutBandsOpensNone) {
    EXPECT_FALSE(OpensNewBand({}, 4, 4));
}

} // namespace
