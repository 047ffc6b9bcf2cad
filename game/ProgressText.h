#pragma once
// ProgressText: the menu's line about the path puzzle's progress ("Solved 12 of 120 levels"),
// refreshed whenever the menu is shown.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

namespace Tolvane {

class PathPuzzle;

class ProgressText : public Engine::Component {
public:
    Engine::Handle<PathPuzzle> puzzle;
    void OnEnable() override;
};

} // namespace Tolvane
