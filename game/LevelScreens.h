#pragma once
// The player level in the game: one level widget, shown on the main menu and on the game-over panel
// (moved between them, so it remembers what it last showed and plays each gain once), and the
// "unlocked" panel a gained level opens.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Types.h"
#include "engine/ui/Text.h"

#include <functional>
#include <string>
#include <vector>

namespace Tolvane {

struct SceneBuild;
class GameState;

// Moves the level widget onto its own object and shows it there when enabled.
class LevelWidgetDock : public Engine::Component {
public:
    Engine::Handle<Engine::SceneObject> widget;
    Engine::Vec2 position{0.0f}; // below the top edge of this object, in canvas units

    void OnEnable() override;
};

// The "unlocked" panel: names the level reached and what it unlocked.
class UnlockedPanel : public Engine::Component {
public:
    Engine::Handle<Engine::UI::Text> title;
    Engine::Handle<Engine::UI::Text> details;
    // Makes what the level unlocks available and returns its names; unset unlocks nothing.
    std::function<std::vector<std::string>(int level)> unlockForLevel;

    void OnEnable() override;
};

// Builds the widget on the menu (docked while the menu is shown) and the "unlocked" panel; returns
// the widget object for the game-over panel's dock.
Engine::SceneObject* BuildPlayerLevel(SceneBuild& s, GameState* menu, Engine::SceneObject* menuCanvas);

} // namespace Tolvane
