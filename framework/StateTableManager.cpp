#include "framework/StateTableManager.h"

namespace Tolvane {

void StateTableManager::SetState(const std::optional<std::string>& value) {
    if (!value)
        return;
    currentState = *value;
    ApplyTable();
}

void StateTableManager::SetState(const char* value) {
    if (!value)
        return;
    SetState(std::optional<std::string>(value));
}

void StateTableManager::ApplyTable() {
    // By index: an object switched on here may run code that edits the table.
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].name != currentState)
            continue;
        for (std::size_t j = 0; j < states[i].objects.size(); ++j)
            if (Engine::SceneObject* o = states[i].objects[j].Get())
                o->SetActive(states[i].setActive);
    }
}

} // namespace Tolvane
