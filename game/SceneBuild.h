#pragma once
// What the parts of the game scene share while it is being built: the runtime, the content, the
// UI kit and the central objects, plus the helpers that wire buttons and game states.

#include "engine/core/ObjectTemplate.h"
#include "engine/core/Runtime.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "framework/GameManager.h"
#include "framework/GameState.h"
#include "framework/StateTableManager.h"
#include "game/GameContent.h"
#include "game/ThemeLook.h"
#include "game/UiKit.h"
#include "view/CameraController.h"

#include <functional>
#include <string_view>

namespace Tolvane {

class PathPuzzle;
class PanelManager;
class AdMobManager;
namespace PersistentTimers {
class Timer;
}
class ThemeStyler;
class BankManager;
class VirtualStoreManager;
class ScoreManager;
namespace PoolSystem {
class PoolManager;
}

namespace SceneStyle {
inline constexpr Engine::Rgba kButtonBlue{0.25f, 0.5f, 0.95f, 1.0f};
inline constexpr Engine::Rgba kButtonGreen{0.25f, 0.72f, 0.42f, 1.0f};
inline constexpr Engine::Rgba kButtonGrey{0.32f, 0.35f, 0.45f, 1.0f};
inline constexpr Engine::Rgba kButtonOrange{0.95f, 0.55f, 0.2f, 1.0f};
inline constexpr Engine::Rgba kPanelDark{0.08f, 0.09f, 0.16f, 0.92f};
inline constexpr Engine::Rgba kGold{1.0f, 0.84f, 0.35f, 1.0f};
} // namespace SceneStyle

struct SceneBuild {
    Engine::Runtime& rt;
    const GameContent& content;
    UiKit ui;
    CameraController* cameraController = nullptr;
    GameManager* game = nullptr;
    StateTableManager* table = nullptr;
    PathPuzzle* pathPuzzle = nullptr;
    Engine::SceneObject* board = nullptr;
    Engine::SceneObject* stars = nullptr;
    Engine::SceneObject* panels = nullptr;      // canvas of the panels shown over every screen
    Engine::TemplateRef pathParticle = nullptr; // the path puzzle's completion particle (pooled)
    PanelManager* panelManager = nullptr;
    PoolSystem::PoolManager* pool = nullptr;
    ScoreManager* scoreManager = nullptr;
    Engine::SceneObject* services = nullptr;
    Engine::SceneObject* levelWidget = nullptr; // the player's level, shown on the menu and after a game
    AdMobManager* ads = nullptr;
    // Counts down the least time between two interstitials, across runs (none: no pause).
    PersistentTimers::Timer* interstitialGap = nullptr;
    // The board theme the slot and piece templates dress in, and the component that applies it.
    std::shared_ptr<ThemeLookHolder> look = std::make_shared<ThemeLookHolder>();
    ThemeStyler* themeStyler = nullptr;
    BankManager* bank = nullptr;
    VirtualStoreManager* store = nullptr;
};

// A button that switches the game state.
void SwitchTo(Engine::UI::Button* button, GameManager* game, const char* state);
void WithClickSound(Engine::UI::Button* button);
// The round back button at a screen's top-left corner (the home icon), with its click sound. It
// switches to `state`; with none the caller gives it its action.
Engine::UI::Button* AddBackButton(SceneBuild& s, Engine::SceneObject* canvas, const char* state);
// The Options button at a screen's top-right corner: opens the one options panel.
Engine::UI::Button* AddOptionsButton(SceneBuild& s, Engine::SceneObject* canvas);
// When the state starts: keyboard/gamepad navigation on or off, and the control to select.
void OnStart(GameState* state, bool navigate, Engine::Handle<Engine::UI::Button> focus);
// A game state below the GameManager, inactive until entered; it applies its state table entry.
GameState* AddState(SceneBuild& s, const char* name);

// The bank and the item store among the services (free defaults equipped on a fresh install), and
// the equipped theme and music applied.
void BuildEconomyServices(SceneBuild& s, Engine::SceneObject* services);
// Pays the content's coins for a completed path level, or for a finished block game (with a share
// of its score), each time `screen` opens; `amountText` (optional) shows the pay-out. Call it after
// the screen's balance is built. Returns the pay-out's own object (null without economy content).
Engine::SceneObject* AddCoinPayout(SceneBuild& s, Engine::SceneObject* screen, bool blockGame,
                                   Engine::UI::Text* amountText = nullptr);
// A counting coin balance (coin picture and number) in a box of `size` at `position` from `anchor`.
void AddCoinBalance(SceneBuild& s, Engine::SceneObject* parent, Engine::Vec2 anchor, Engine::Vec2 position,
                    Engine::Vec2 size);
// The pay-out line of a results screen (the coins paid, and the balance counting up to them) at
// `position` from `anchor` of `parent` (a canvas of its own when `parent` is not on one), and the
// pay-out itself, whose object it returns (see AddCoinPayout).
Engine::SceneObject* AddPayoutDisplay(SceneBuild& s, Engine::SceneObject* parent, Engine::Vec2 anchor,
                                      Engine::Vec2 position, bool blockGame);
// The main menu's coin bar: the balance (opens the bank), the item list button and the timed bonus.
void BuildMenuEconomy(SceneBuild& s, Engine::SceneObject* canvas);
// The screens of the economy (the item list, the bank), the theme wiring, and in development builds
// the debug controls. Call it once the board, the puzzles and the message box are built.
void BuildEconomyScreens(SceneBuild& s);

// The first object named `name` at or below `root` (depth first), or null.
Engine::SceneObject* FindBelow(Engine::SceneObject* root, std::string_view name);

// A shape over `source` for the colour-mark option (on a slot: only on path tiles).
void AddColourMark(Engine::SceneObject& obj, Engine::SpriteRenderer* source,
                   const std::vector<Engine::SpritePtr>& shapes, bool pathTilesOnly);

// A panel object over every screen (centred in the play column), registered by name with the panel
// service and closed until opened.
Engine::SceneObject* AddPanel(SceneBuild& s, const char* name, Engine::Vec2 size);
// While `panel` is shown only it takes input; back (Escape, gamepad B) calls `cancel`, or does
// nothing when there is none.
void MakeModal(Engine::SceneObject* panel, std::function<void()> cancel);

// Ads: the ad service among the services (its banner fits the main camera above it); every canvas
// of the scene keeps its bottom controls clear of the banner (call once the screens exist); the
// video reward button (shown while a video is ready); the options' Ads switch; Rate and Share buttons.
void BuildAdServices(SceneBuild& s, Engine::SceneObject* services);
// Seconds at least between two interstitials, kept across runs ("timers.interstitial.time").
inline constexpr float kInterstitialGapSeconds = 180.0f;
// Whether an ended game may show an interstitial now; when it may, the next one waits the gap.
bool TakeInterstitialTurn(PersistentTimers::Timer* gap);
void KeepScreensClearOfBanner(SceneBuild& s);
Engine::UI::Button* AddVideoRewardButton(SceneBuild& s, Engine::SceneObject* parent, Engine::Vec2 anchor,
                                         Engine::Vec2 position, Engine::Vec2 size);
void AddAdsSwitch(SceneBuild& s, Engine::SceneObject* optionsPanel, Engine::UI::Toggle* toggle);
void AddShareButtons(SceneBuild& s, Engine::SceneObject* canvas, Engine::Vec2 anchor, float y);

// The coin store (its StoreManager among the services) and the sandbox store's confirmation.
void BuildPackStore(SceneBuild& s, GameState* state, Engine::SceneObject* services);

// The block puzzle's screens: the mode list, the game with its tray, and its panels.
void BuildBlockPuzzle(SceneBuild& s);
// Leaving a block game in progress asks first (its leave box); the game is then scored as finished.
void ConfirmLeaveBlockGame();
// "Show tutorial again" while a block game is shown starts the tutorial at once.
void RestartTutorialIfPlaying();
// The menu's block puzzle button: the saved game if there is one, else the mode list.
void OpenBlockPuzzle();

} // namespace Tolvane
