#include "game/PanelReturn.h"

#include "blockpuzzle/Puzzle.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "framework/GameManager.h"
#include "framework/PanelManager.h"
#include "game/GameOverPanel.h"
#include "game/GameScene.h"

namespace Tolvane {

namespace {

Engine::Handle<Engine::SceneObject> g_opener;

bool InPanel(const PanelManager& panels, const Engine::SceneObject& obj) {
    for (const auto& panel : panels.panels)
        if (panel && obj.GetTransform().IsChildOf(panel->GetTransform()))
            return true;
    return false;
}

} // namespace

void RememberFocus() {
    Engine::UI::EventSystem* events = Engine::UI::EventSystem::Current();
    PanelManager* panels = PanelManager::Instance();
    Engine::SceneObject* selected = events ? events->CurrentSelectedGameObject() : nullptr;
    if (selected && panels && !InPanel(*panels, *selected))
        g_opener = selected;
}

void ReturnFromPanel() {
    PanelManager* panels = PanelManager::Instance();
    if (!panels)
        return;
    GameManager* game = GameManager::Instance();
    Engine::SceneObject* over = panels->Get(Puzzle::GAMEOVER_PANEL);
    const GameOverPanel* record = over ? over->GetComponent<GameOverPanel>() : nullptr;
    if (game && game->IsState(kBlockPuzzleState) && record && record->GameOver()) {
        panels->Open(Puzzle::GAMEOVER_PANEL);
        return;
    }
    panels->CloseAll();
    // Keys and gamepads go on from the screen underneath: its first button takes the focus when the
    // panel had it.
    Engine::UI::EventSystem* events = Engine::UI::EventSystem::Current();
    Engine::SceneObject* selected = events ? events->CurrentSelectedGameObject() : nullptr;
    GameState* state = game ? game->Current() : nullptr;
    if (!events || !state || (selected && selected->ActiveInHierarchy()))
        return;
    if (Engine::SceneObject* opener = g_opener.Get(); opener && opener->ActiveInHierarchy()) {
        events->SetSelectedGameObject(opener);
        return;
    }
    for (Engine::UI::Button* button : state->GetSceneObject()->GetComponentsInChildren<Engine::UI::Button>())
        if (button->IsActiveAndEnabled()) {
            events->SetSelectedGameObject(button->GetSceneObject());
            break;
        }
}

} // namespace Tolvane
