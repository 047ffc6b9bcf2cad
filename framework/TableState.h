#pragma once
// TableState: one entry of StateTableManager's table: the objects it switches on or off when its
// state becomes current.

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

#include <string>
#include <vector>

namespace Tolvane {

struct TableState {
    std::string name;
    std::vector<Engine::Handle<Engine::SceneObject>> objects;
    bool setActive = false;
};

} // namespace Tolvane
