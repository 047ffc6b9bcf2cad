#pragma once
// GameOverPanel: the end of a block-puzzle game. When the "gameover" panel opens it records the
// game (GameManager.ReportScore) and shows the score, the mode's best score and whether it is new.
// A game is recorded once: opening the panel again (back from a screen shown over it) only shows it.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

namespace Tolvane {

class GameOverPanel : public Engine::Component {
public:
    Engine::Handle<Engine::UI::Text> scoreText;
    Engine::Handle<Engine::UI::Text> bestText;
    Engine::Handle<Engine::UI::Text> newBestText; // shown only for a new best score
    // Active only on a game's first opening (the coin payout lives there, so it pays once a game).
    Engine::Handle<Engine::SceneObject> firstOpening;

    void OnEnable() override;
    // A new game has started: the next opening records it.
    void NewGame();
    // The current game has ended and been recorded.
    bool GameOver() const { return m_recorded; }

private:
    bool m_recorded = false;
};

} // namespace Tolvane
