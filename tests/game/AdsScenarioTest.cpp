// Ads in the real scene, headless, with the sandbox SDK and its test screens: a block game is played
// to its end, the video button appears on the game-over panel once a video has loaded, the player
// watches the video by pointer input to the end and closes it, and the balance has grown by 1,000;
// leaving the panel then shows the interstitial requested when it opened.

#include "ads/AdMobManager.h"
#include "blockpuzzle/Puzzle.h"
#include "economy/BankManager.h"
#include "engine/app/Application.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "framework/PanelManager.h"
#include "framework/TaskManager.h"
#include "game/BlockAutoplay.h"
#include "game/GameContent.h"
#include "game/GameScene.h"
#include "game/SceneBuild.h"
#include "platform/SandboxAdScreens.h"
#include "platform/SandboxAdSdk.h"
#include "platform/SandboxLeaderboardService.h"
#include "tests/game/HeadlessGame.h"

#include <gtest/gtest.h>

#include <chrono>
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
    "profile": {"androidLeaderboardId": "test.ads.squares"}, "gamePieceDefinitions": ["square"]}]})";

Platform::SandboxAdSettings QuickAds() {
    Platform::SandboxAdSettings s;
    s.loadDelaySeconds = 0.0;
    s.videoSeconds = 1.0f;
    return s;
}

// The SDK outlives the runtime and everything in it, as in the game.
struct AdSdkHolder {
    Platform::SandboxAdSdk sdk{QuickAds()};
};

struct AdsScenario : ::testing::Test, AdSdkHolder, TestSupport::HeadlessGame {
    fs::path pieces = TestSupport::ScratchPath("ads-squares.json");
    Platform::SandboxAdScreens screens{rt, sdk};
    std::FILE* quiet = std::tmpfile();

    AdsScenario() {
        Screen::SetSize(540, 960);
        std::ofstream(pieces) << kSquares;
        Platform::AdSdk::Install(&sdk);
        LoadContent(TOLVANE_LEVELS_FILE, pieces.string());
    }
    ~AdsScenario() override {
        std::fclose(quiet);
        fs::remove(pieces);
    }

    void Frame() {
        sdk.WaitUntilIdle(); // the worker has said what it has to say before the frame runs
        rt.Step(1.0f / 60.0f);
    }
    SceneObject* GameOverPanel() const {
        PanelManager* panels = PanelManager::Instance();
        return panels ? panels->Get(Puzzle::GAMEOVER_PANEL) : nullptr;
    }
    SceneObject* Child(SceneObject* parent, const char* name) const {
        Transform* t = parent ? parent->GetTransform().Find(name) : nullptr;
        return t ? &t->GetSceneObject() : nullptr;
    }
    // Centre of a UI element in screen pixels from the lower-left corner.
    static Vec2 Centre(SceneObject& o) {
        const UI::Rect r = UI::RectTransform::Of(o).ScreenRect();
        return {r.x + r.width * 0.5f, static_cast<float>(Screen::Height()) - (r.y + r.height * 0.5f)};
    }
    void Click(Vec2 at) {
        ScriptedInput::PointerDown(at);
        Frame();
        ScriptedInput::PointerUp(at);
        Frame();
    }
    // A block game played by the bot to its game-over panel; the bot then leaves.
    void PlayBlockGameToItsEnd() {
        StartScene(kBlockPuzzleState);
        SceneObject* botObject = rt.CreateObject("Bot");
        botObject->AddComponent<BlockAutoplay>()->output = quiet;
        int frames = 0;
        while (!(GameOverPanel() && GameOverPanel()->ActiveSelf()) && frames++ < 900)
            Frame();
        ASSERT_TRUE(GameOverPanel()->ActiveSelf()) << "no game over after " << frames << " frames";
        rt.Destroy(botObject);
    }
};

TEST_F(AdsScenario, AVideoWatchedToTheEndFromTheGameOverPanelPaysOneThousandCoins) {
    ASSERT_NO_FATAL_FAILURE(PlayBlockGameToItsEnd());

    // The banner is up, and the camera draws above it.
    Frame();
    EXPECT_TRUE(sdk.BannerVisible());
    ASSERT_NE(Camera::Main(), nullptr);
    EXPECT_NEAR(Camera::Main()->Rect().y, 90.0f / 960.0f, 1e-5f);

    // The first video is asked for 3 s after start; the button shows once it has loaded.
    SceneObject* button = Child(GameOverPanel(), "WatchVideo");
    ASSERT_NE(button, nullptr);
    for (int i = 0; i < 400 && !button->ActiveSelf(); ++i)
        Frame();
    ASSERT_TRUE(button->ActiveSelf()) << "no video became ready";

    const int before = BankManager::Bank();
    Click(Centre(*button));
    ASSERT_EQ(sdk.Showing(), Platform::SandboxFullScreen::VIDEO);
    EXPECT_FALSE(button->ActiveSelf());

    // The game beneath gets nothing while the video plays: "Play again" under the pointer stays put.
    SceneObject* again = Child(Child(GameOverPanel(), "Buttons"), "PlayAgain");
    ASSERT_NE(again, nullptr);
    Click(Centre(*again));
    EXPECT_TRUE(GameOverPanel()->ActiveSelf());
    EXPECT_EQ(sdk.Showing(), Platform::SandboxFullScreen::VIDEO);

    for (int i = 0; i < 70; ++i) // past the 1 s video
        Frame();
    EXPECT_EQ(BankManager::Bank(), before) << "nothing is paid before the video is closed";
    Click(screens.CloseButtonCentre());
    EXPECT_EQ(sdk.Showing(), Platform::SandboxFullScreen::NONE);
    for (int i = 0; i < 10; ++i)
        Frame();
    EXPECT_EQ(BankManager::Bank(), before + 1000);
    EXPECT_TRUE(button->ActiveSelf()) << "the next video loaded after the close";

    // Leaving the panel shows the interstitial it asked for when it opened.
    Click(Centre(*again));
    EXPECT_FALSE(GameOverPanel()->ActiveSelf());
    EXPECT_EQ(sdk.Showing(), Platform::SandboxFullScreen::INTERSTITIAL);
    Click(screens.CloseButtonCentre());
    EXPECT_EQ(sdk.Showing(), Platform::SandboxFullScreen::NONE);
}

// Every screen lays its controls out in a play column: the ones along the bottom still rise above
// the banner.
TEST_F(AdsScenario, ThePathScreensBottomControlsSitAboveTheBanner) {
    StartScene(kPathPuzzleState);
    for (int i = 0; i < 5; ++i)
        Frame();
    ASSERT_TRUE(sdk.BannerVisible());
    const float banner = sdk.BannerHeight();
    ASSERT_GT(banner, 0.0f);
    for (const char* name : {"Reset", "Hint", "Levels"}) {
        SceneObject* control = rt.Find(name);
        ASSERT_NE(control, nullptr) << name;
        const UI::Rect r = UI::RectTransform::Of(*control).ScreenRect();
        // ScreenRect counts y down from the top of the screen.
        EXPECT_LE(r.y + r.height, static_cast<float>(Screen::Height()) - banner + 0.5f) << name;
    }
}

// The game-over panel steps aside for the leaderboard and comes back: no interstitial on the way;
// leaving the ended game for the menu shows the one asked for when the panel first opened.
TEST_F(AdsScenario, TheLeaderboardFromGameOverShowsNoInterstitialLeavingTheGameDoes) {
    ASSERT_NO_FATAL_FAILURE(PlayBlockGameToItsEnd());
    for (int i = 0; i < 5; ++i)
        Frame();
    SceneObject* board = PanelManager::Instance()->Get("leaderboard");
    ASSERT_NE(board, nullptr);

    for (int round = 0; round < 2; ++round) {
        Click(Centre(*Child(Child(GameOverPanel(), "Buttons"), "GameOverLeaderboard")));
        ASSERT_TRUE(board->ActiveSelf());
        EXPECT_EQ(sdk.Showing(), Platform::SandboxFullScreen::NONE);
        Click(Centre(*Child(board, "LeaderboardClose")));
        ASSERT_TRUE(GameOverPanel()->ActiveSelf());
        EXPECT_EQ(sdk.Showing(), Platform::SandboxFullScreen::NONE);
    }
    Click(Centre(*Child(Child(GameOverPanel(), "Buttons"), "Menu")));
    EXPECT_FALSE(GameOverPanel()->ActiveSelf());
    EXPECT_EQ(sdk.Showing(), Platform::SandboxFullScreen::INTERSTITIAL);
    Click(screens.CloseButtonCentre());
    EXPECT_EQ(sdk.Showing(), Platform::SandboxFullScreen::NONE);
}

} // namespace

namespace {

// Interstitials come a few minutes apart: the game right after one leaves without, and once the
// pause is over (the clock moved on, also across a restart) the next ended game has one again.
TEST_F(AdsScenario, InterstitialsAreAFewMinutesApart) {
    const auto start = std::chrono::system_clock::now();
    std::chrono::seconds later{0};
    Application::SetClock([&] { return start + later; });
    struct ClockBack {
        ~ClockBack() { Application::SetClock({}); }
    } clockBack;

    StartScene(kBlockPuzzleState);
    // The bot plays a game to its end; then Play again leaves it.
    const auto leaveAGame = [&] {
        SceneObject* botObject = rt.CreateObject("Bot");
        botObject->AddComponent<BlockAutoplay>()->output = quiet;
        for (int frames = 0; !GameOverPanel()->ActiveSelf() && frames < 900; ++frames)
            Frame();
        rt.Destroy(botObject);
        EXPECT_TRUE(GameOverPanel()->ActiveSelf()) << "no game over";
        for (int i = 0; i < 5; ++i)
            Frame();
        Click(Centre(*Child(Child(GameOverPanel(), "Buttons"), "PlayAgain")));
        const bool shown = sdk.Showing() == Platform::SandboxFullScreen::INTERSTITIAL;
        if (shown)
            Click(screens.CloseButtonCentre());
        return shown;
    };
    EXPECT_TRUE(leaveAGame()) << "the first game of a fresh install";
    later = std::chrono::seconds(static_cast<int>(kInterstitialGapSeconds) - 10);
    EXPECT_FALSE(leaveAGame()) << "within the pause";
    later = std::chrono::seconds(static_cast<int>(kInterstitialGapSeconds) + 10);
    EXPECT_TRUE(leaveAGame()) << "the pause is over";
}

} // namespace

namespace {

// With the banner up, the bottom buttons of the mode list rise: every shipped mode's button, the
// Leaderboards and Back buttons still stay apart (a fourth mode once ran under Leaderboards).
TEST_F(AdsScenario, TheShippedModesAndTheButtonsUnderTheListStayApartAboveTheBanner) {
    content = GameContent{};
    LoadContent(TOLVANE_LEVELS_FILE, TOLVANE_PIECES_FILE);
    StartScene(kModeSelectState);
    for (int i = 0; i < 10; ++i)
        Frame();
    ASSERT_TRUE(sdk.BannerVisible());
    SceneObject* canvas = rt.Find("ModeCanvas");
    ASSERT_NE(canvas, nullptr);
    std::vector<std::pair<std::string, UI::Rect>> boxes;
    for (const char* name : {"Subtitle", "ModeLeaderboards", "Back"})
        if (SceneObject* o = FindBelow(canvas, name))
            boxes.emplace_back(name, UI::RectTransform::Of(*o).ScreenRect());
    ASSERT_EQ(boxes.size(), 3u);
    SceneObject* list = FindBelow(canvas, "ModeList");
    ASSERT_NE(list, nullptr);
    for (Transform* mode : list->GetTransform().Children())
        if (mode->GetSceneObject().ActiveSelf())
            boxes.emplace_back(mode->GetSceneObject().Name(),
                               UI::RectTransform::Of(mode->GetSceneObject()).ScreenRect());
    ASSERT_GE(boxes.size(), 3u + 4u) << "the shipped modes";
    const float bannerTop = static_cast<float>(Screen::Height()) - sdk.BannerHeight();
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const UI::Rect& a = boxes[i].second;
        EXPECT_LE(a.y + a.height, bannerTop + 0.5f) << boxes[i].first << " under the banner";
        for (std::size_t j = i + 1; j < boxes.size(); ++j) {
            const UI::Rect& b = boxes[j].second;
            const bool apart = a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y ||
                               b.y + b.height <= a.y;
            EXPECT_TRUE(apart) << boxes[i].first << " overlaps " << boxes[j].first;
        }
    }
}

} // namespace
