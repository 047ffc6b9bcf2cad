#pragma once
// ButtonSounds: plays the audio service's button-click sound whenever the button on its own object
// is clicked. Hooked up on the first frame; never unhooked.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"

namespace Tolvane {

class ButtonSounds : public Engine::Component {
public:
    void Start() override;

private:
    Engine::Handle<Engine::UI::Button> button;
};

} // namespace Tolvane
