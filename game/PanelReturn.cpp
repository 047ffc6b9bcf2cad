/*
 * Ends a panel's visit by closing all panels, or by opening the game-over panel when the block
 * puzzle is the current state and that panel holds a finished game.
 */
#include "game/PanelReturn.h"

#include "blockpuzzle/Puzzle.h"
#include "framework/GameManager.h"
#include "framework/PanelManager.h"
#include "game/GameOverPanel.h"
#include "game/GameScene.h"

namespace Tolvane {

void ReturnFromPanel() {
    PanelManager* panels = PanelManager::Instance();
    if (!panels)
        return;
    GameManager* game = GameManager::Instance();
    Engine::SceneObject* over = panels->Get(Puzzle::GAMEOVER_PANEL);
    const GameOverPanel* record = over ? over->GetComponent<GameOverPanel>() : nullptr;
    if (game && game->IsState(kBlockPuzzleState) && record && record->GameOver()) {
        // Returns before CloseAll, which would close this panel too.
        panels->Open(Puzzle::GAMEOVER_PANEL);
        return;
    }
    panels->CloseAll();
}

} // namespace Tolvane
