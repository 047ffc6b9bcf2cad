#pragma once
// QuitGameButton: on the button that leaves a game; a click asks "Quit Game?" in the message box
// (OK and Cancel, without pausing) and OK returns to the "MainMenu" state.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "framework/MessageBox.h"

namespace Tolvane {

class QuitGameButton : public Engine::Component {
public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnClick();
    static void OnAnswer(MessageBoxResult result);

    Engine::Handle<Engine::UI::Button> m_button;
};

} // namespace Tolvane
