#pragma once
// TutorialPanel: walks the player through its steps, one text and arrow position at a time; after the
// last step it marks the tutorials as seen ("player.firsttime" false) and opens onCompletePanel.
// OpenIfFirstTime, bound to a game's start, opens this panel while the flag reads true or is absent.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/TutorialStep.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Tolvane {

class TutorialPanel : public Engine::Component {
public:
    static constexpr const char* FIRST_TIME_KEY = "player.firsttime";

    std::vector<TutorialStep> steps;
    std::string onCompletePanel; // opened after the last step
    Engine::Handle<Engine::UI::Text> dialog;
    Engine::Handle<Engine::UI::RectTransform> arrow;

    // Wired to the tutorial's button: the next step, or the end of the tutorial after the last.
    void Next();
    // Opens this panel (by its object's name, through PanelManager) unless the tutorials were seen.
    void OpenIfFirstTime();

    // The step shown now (0 when enabled).
    std::int32_t StepIndex() const { return stepIndex; }

    void OnEnable() override;

private:
    void ShowStep(std::int32_t index);

    std::int32_t stepIndex = 0;
};

} // namespace Tolvane
