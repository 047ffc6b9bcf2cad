/*
 * Ties the leaderboard button to sign-in: it is hidden first and the sign-in answer decides
 * whether it comes back, so a missing service and a refused sign-in both leave it hidden.
 */
#include "framework/GameController.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "scores/SocialManager.h"

namespace Tolvane {

void GameController::Start() {
    if (Engine::UI::Button* button = leaderboardButton.Get())
        button->GetSceneObject()->SetActive(false);
    SocialManager* social = SocialManager::Instance();
    if (!social) {
        Engine::Log::Error("GameController: no SocialManager in the scene; the leaderboard stays hidden",
                           this);
        return;
    }
    // A service may answer in a later frame, after this controller is gone.
    Engine::Handle<GameController> self(this);
    social->Authenticate([self](bool success) {
        if (GameController* controller = self.Get())
            controller->AuthenticateCallback(success);
    });
}

// Sets the flag both ways, so a failed answer hides the button again even if something else showed
// it meanwhile.
void GameController::AuthenticateCallback(bool success) {
    if (Engine::UI::Button* button = leaderboardButton.Get())
        button->GetSceneObject()->SetActive(success);
}

} // namespace Tolvane
