#pragma once
// What the parts of the game scene share while it is being built: the runtime, the content, the
// UI kit and the central objects, plus the helpers that wire buttons and game states.

#include "engine/core/ObjectTemplate.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "framework/GameManager.h"
#include "framework/GameState.h"
#include "framework/StateTableManager.h"
#include "game/GameContent.h"
#include "game/UiKit.h"
#include "view/CameraController.h"

namespace Tolvane {

class PathPuzzle;
class PanelManager;
class AdMobManager;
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
    AdMobManager* ads = nullptr;
};

// A button that switches the game state.
void SwitchTo(Engine::UI::Button* button, GameManager* game, const char* state);
void WithClickSound(Engine::UI::Button* button);
// When the state starts: keyboard/gamepad navigation on or off, and the control to select.
void OnStart(GameState* state, bool navigate, Engine::Handle<Engine::UI::Button> focus);
// A game state below the GameManager, inactive until entered; it applies its state table entry.
GameState* AddState(SceneBuild& s, const char* name);

// The bank and the item store among the services (free defaults equipped on a fresh install).
void BuildEconomyServices(SceneBuild& s, Engine::SceneObject* services);
// Pays the content's coins for a completed path level, or for a finished block game (with a share
// of its score), each time `screen` opens. Nothing without economy content.
void AddCoinPayout(SceneBuild& s, Engine::SceneObject* screen, bool blockGame);

// A switch row of the options panel.
Engine::UI::Toggle* OptionToggle(SceneBuild& s, Engine::SceneObject* parent, const char* name, float y,
                                 const std::string& caption);

// Ads: the ad service among the services (its banner fits the main camera above it); every canvas
// of the scene keeps its bottom controls clear of the banner (call once the screens exist); an
// interstitial requested when `screen` opens and shown when it closes; the video reward button
// (shown while a video is ready); the options' Ads switch; Rate and Share buttons.
void BuildAdServices(SceneBuild& s, Engine::SceneObject* services);
void KeepScreensClearOfBanner(SceneBuild& s);
void AddInterstitial(SceneBuild& s, Engine::SceneObject* screen);
Engine::UI::Button* AddVideoRewardButton(SceneBuild& s, Engine::SceneObject* parent, Engine::Vec2 anchor,
                                         Engine::Vec2 position, Engine::Vec2 size);
void AddAdsSwitch(SceneBuild& s, Engine::SceneObject* optionsPanel, float y);
void AddShareButtons(SceneBuild& s, Engine::SceneObject* canvas, Engine::Vec2 anchor, float y);

// The block puzzle's screens: the mode list, the game with its tray, and its panels.
void BuildBlockPuzzle(SceneBuild& s);

} // namespace Tolvane
