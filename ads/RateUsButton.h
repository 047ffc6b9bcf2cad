#pragma once
// RateUsButton: opens the game's page in the device's app market so the player can rate it. Where no
// handler opens the market's own links (a desktop), the store's secure web page for the same app
// opens instead. The button on the same object clicks it while the component is enabled.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"

namespace Tolvane::ShareLibrary {

class RateUsButton : public Engine::Component {
public:
    void onClick();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Handle<Engine::UI::Button> m_button;
};

} // namespace Tolvane::ShareLibrary
