#pragma once
// What the parts of the game scene share while it is being built: the runtime, the content, the
// UI kit and the central objects, plus the helpers that wire buttons and game states.

#include "engine/core/ObjectTemplate.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "framework/GameManager.h"
#include "framework/GameState.h"
#include "framework/StateTableManager.h"
#include "game/GameContent.h"
#include "game/UiKit.h"
#include "view/CameraController.h"

namespace Tolvane {

class PathPuzzle;
class PanelManager;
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

// The coin store (its StoreManager among the services) and the sandbox store's confirmation.
void BuildPackStore(SceneBuild& s, GameState* state, Engine::SceneObject* services);

// The theme list with buy and equip.
void BuildThemeStore(SceneBuild& s, GameState* state);

// The block puzzle's screens: the mode list, the game with its tray, and its panels.
void BuildBlockPuzzle(SceneBuild& s);

} // namespace Tolvane
