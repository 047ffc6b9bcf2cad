#pragma once
// GameState: one named screen state on the scene object that holds the screen. GameManager switches
// between states; the signals tell the scene when this one starts and when another replaces it.

#include "engine/core/Component.h"
#include "engine/core/Signal.h"

#include <string>

namespace Tolvane {

class GameState : public Engine::Component {
public:
    std::string stateName; // compared exactly
    Engine::Signal<> OnStateStart;
    Engine::Signal<> OnStateExit;

    void StartState() { OnStateStart.Invoke(); }
    void ExitState() { OnStateExit.Invoke(); }
};

} // namespace Tolvane
