#pragma once
// GameController: the controller of the main screen. It hides the leaderboard button on its first
// frame, asks the leaderboard service to sign in, and shows the button only once sign-in succeeded.

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "framework/Controller.h"

namespace Tolvane {

class GameController : public Controller<GameController> {
public:
    Engine::Handle<Engine::UI::Button> leaderboardButton; // may be absent

    void Start() override;
    // The sign-in answer: the button is shown exactly when `success`.
    void AuthenticateCallback(bool success);
};

} // namespace Tolvane
