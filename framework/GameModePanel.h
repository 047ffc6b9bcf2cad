#pragma once
// GameModePanel: the mode list screen. Fills its scroll list with one item per game mode, named
// after the mode and showing its display name; a click chooses the mode and starts the game.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

namespace Tolvane {

class GameModePanel : public Engine::Component {
public:
    // Item template: a child of the list, made from an object template, hidden after the list is
    // built. It carries a button and, below it, a text on an object named "name".
    Engine::Handle<Engine::SceneObject> itemTemplate;
    Engine::Handle<Engine::SceneObject> scrollViewContent; // receives the items

    // Rebuilds the list from GameManager's modes.
    void Refresh();

    void OnEnable() override { Refresh(); }
};

} // namespace Tolvane
