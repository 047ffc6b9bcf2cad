#pragma once
// StateTableManager: a state holder independent of GameManager. Naming a state applies every table
// entry of that name, switching its objects on or off; nothing is undone when the state changes.

#include "framework/Manager.h"
#include "framework/TableState.h"

#include <optional>
#include <string>
#include <vector>

namespace Tolvane {

class StateTableManager : public Manager<StateTableManager> {
public:
    std::vector<TableState> states;

    const std::string& State() const { return currentState; }
    // Null (nullopt or a null pointer) is ignored; any name, the current one too, applies the table.
    void SetState(const std::optional<std::string>& value);
    void SetState(const char* value);
    bool IsState(const std::string& name) const { return currentState == name; }

private:
    void ApplyTable();

    std::string currentState;
};

} // namespace Tolvane
