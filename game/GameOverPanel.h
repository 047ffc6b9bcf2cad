#pragma once
// GameOverPanel: the end of a block-puzzle game. When the "gameover" panel opens it records the
// game (GameManager.ReportScore) and shows the score, the mode's best score and whether it is new.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

namespace Tolvane {

class GameOverPanel : public Engine::Component {
public:
    Engine::Handle<Engine::UI::Text> scoreText;
    Engine::Handle<Engine::UI::Text> bestText;
    Engine::Handle<Engine::UI::Text> newBestText; // shown only for a new best score

    void OnEnable() override;
};

} // namespace Tolvane
