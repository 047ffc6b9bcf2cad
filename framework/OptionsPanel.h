#pragma once
// OptionsPanel: the options screen. Shows the audio options on its toggles and the version, stops the
// game's time while it is open (time scale 0, back to 1 when closed), and offers quitting to the main
// menu and showing the tutorials again. It keeps Panel's selection every frame, but its enable and
// disable handlers replace Panel's.

#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/Panel.h"

namespace Tolvane {

class OptionsPanel : public Panel {
public:
    Engine::Handle<Engine::UI::Toggle> musicToggle;
    Engine::Handle<Engine::UI::Toggle> sfxToggle;
    Engine::Handle<Engine::UI::Text> versionText;

    void QuitGame();
    void ResetTutorials();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Tolvane
