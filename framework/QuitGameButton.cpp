/*
 * Asks before leaving a game: a click opens the message box, and its answer switches the state.
 * The listener is added on enable and removed on disable, so hiding and showing the button does
 * not stack listeners.
 */
#include "framework/QuitGameButton.h"

#include "engine/core/SceneObject.h"
#include "framework/GameManager.h"

namespace Tolvane {

void QuitGameButton::Awake() {
    m_button = GetComponent<Engine::UI::Button>();
}

void QuitGameButton::OnEnable() {
    if (Engine::UI::Button* button = m_button.Get())
        button->onClick.AddListener(this, &QuitGameButton::OnClick);
}

void QuitGameButton::OnDisable() {
    if (Engine::UI::Button* button = m_button.Get())
        button->onClick.RemoveListener(this, &QuitGameButton::OnClick);
}

void QuitGameButton::OnClick() {
    if (MessageBox* box = MessageBox::Instance())
        box->Show("Quit Game?", MessageBoxType::OK_CANCEL, &QuitGameButton::OnAnswer, false);
}

// Static, so the callback the box keeps holds no pointer to this component, which may be destroyed
// before the answer.
void QuitGameButton::OnAnswer(MessageBoxResult result) {
    if (result != MessageBoxResult::OK)
        return;
    if (GameManager* game = GameManager::Instance())
        game->SetState("MainMenu");
}

} // namespace Tolvane
