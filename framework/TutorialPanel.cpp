#include "framework/TutorialPanel.h"

#include "engine/core/SceneObject.h"
#include "framework/PanelManager.h"
#include "scores/PlayerStats.h"

namespace Tolvane {

void TutorialPanel::OnEnable() {
    stepIndex = 0;
    ShowStep(stepIndex);
}

void TutorialPanel::ShowStep(std::int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= steps.size())
        return;
    const TutorialStep& step = steps[static_cast<std::size_t>(index)];
    if (Engine::UI::Text* text = dialog.Get())
        text->SetText(step.dialog);
    if (Engine::UI::RectTransform* pointer = arrow.Get()) {
        pointer->GetSceneObject()->SetActive(true);
        // Laid out first: a move of the transform is kept in the layout only once the layout has
        // placed the element, and an arrow that was hidden until now never was.
        pointer->UpdateLayout();
        pointer->GetTransform().SetLocalPosition(step.position);
    }
}

void TutorialPanel::Next() {
    ++stepIndex;
    if (static_cast<std::size_t>(stepIndex) < steps.size()) {
        ShowStep(stepIndex);
        return;
    }
    PlayerStats::SetBool(FIRST_TIME_KEY, false);
    if (PanelManager* panels = PanelManager::Instance())
        panels->Open(onCompletePanel);
}

void TutorialPanel::OpenIfFirstTime() {
    if (!PlayerStats::GetBool(FIRST_TIME_KEY, true))
        return;
    if (PanelManager* panels = PanelManager::Instance())
        panels->Open(GetSceneObject()->Name());
}

} // namespace Tolvane
