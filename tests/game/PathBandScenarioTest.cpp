// The path puzzle in the real scene, headless, played with the arrow keys: completing a level shows
// the level-complete screen with the band of the level just solved.

#include "engine/audio/AudioSystem.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "framework/GameManager.h"
#include "game/BandText.h"
#include "game/GameContent.h"
#include "game/GameScene.h"
#include "game/LevelSelectScreen.h"
#include "platform/SandboxLeaderboardService.h"
#include "tests/game/HeadlessGame.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace Engine;
using namespace Tolvane;

namespace {

namespace fs = std::filesystem;

// Two strips in two bands: each is solved by stepping right.
constexpr const char* kLevels =
    R"({"bands": [{"name": "Strips", "levels": 1}, {"name": "Longer strips", "levels": 1}],
  "levels": [{"blockCount": 3, "rows": ["S##"]}, {"blockCount": 4, "rows": ["S###"]}]})";

struct PathBandScenario : ::testing::Test, TestSupport::HeadlessGame {
    TestSupport::ScratchFile levels{"bands.json", kLevels};

    PathBandScenario() {
        Screen::SetSize(540, 960);
        LoadContent(levels.path.string(), TOLVANE_PIECES_FILE);
    }
    void Tap(SDL_Keycode key) {
        for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event e{};
            e.key.type = type;
            e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.key.keysym.sym = key;
            input.ProcessEvent(e);
            rt.Step(1.0f / 60.0f);
        }
    }
    std::string BandLineShown() const {
        const auto found = rt.FindObjectsOfType<BandText>();
        if (found.size() != 1 || !found[0]->IsActiveAndEnabled())
            return "(no band line on screen)";
        return found[0]->GetComponent<UI::Text>()->GetText();
    }
};

TEST_F(PathBandScenario, LevelCompleteScreenNamesTheBand) {
    StartScene(kPathPuzzleState);
    rt.Step(1.0f / 60.0f);

    Tap(SDLK_RIGHT);
    Tap(SDLK_RIGHT);
    ASSERT_TRUE(GameManager::Instance()->IsState(kLevelCompleteState));
    EXPECT_EQ(BandLineShown(), "Band 1 of 2: Strips");

    Tap(SDLK_RETURN); // "Next level"
    ASSERT_TRUE(GameManager::Instance()->IsState(kPathPuzzleState));
    for (int i = 0; i < 3; ++i)
        Tap(SDLK_RIGHT);
    // The last level completes the game: that screen has no band line of its own.
    ASSERT_TRUE(GameManager::Instance()->IsState(kGameCompleteState));

    EXPECT_EQ(BandLine(content.bands, 1), "Band 2 of 2: Longer strips");
    EXPECT_EQ(BandLine(content.bands, 2), "") << "past the last band";
}

TEST_F(PathBandScenario, TheLevelListNamesTheBandOfItsPage) {
    StartScene(kLevelSelectState);
    rt.Step(1.0f / 60.0f);
    const auto grids = rt.FindObjectsOfType<LevelSelectGrid>();
    ASSERT_EQ(grids.size(), 1u);
    ASSERT_TRUE(grids[0]->pageText);
    EXPECT_EQ(grids[0]->pageText->GetText(), "Page 1 of 1\nBand 1 of 2: Strips");
}

} // namespace
