#include "game/FocusFirstRow.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ModalScope.h"

namespace Tolvane {

namespace {

Engine::SceneObject* FirstButton(const Engine::SceneObject& list) {
    for (Engine::UI::Button* b : list.GetComponentsInChildren<Engine::UI::Button>())
        if (b->IsActiveAndEnabled())
            return b->GetSceneObject();
    return nullptr;
}

} // namespace

void FocusFirstRow::OnEnable() {
    m_waiting = 2; // rows made on enabling, or on the first frame
    Update();
}

void FocusFirstRow::Update() {
    Engine::UI::EventSystem* events = Engine::UI::EventSystem::Current();
    // An open box keeps the focus it gave itself.
    if (!events || Engine::UI::ModalScope::Top())
        return;
    Engine::SceneObject* first = FirstButton(*GetSceneObject());
    if (m_waiting > 0) {
        if (!first && --m_waiting > 0)
            return;
        m_waiting = 0;
        events->SetNavigationEnabled(true);
        if (!first && fallback)
            first = fallback->GetSceneObject();
        events->SetSelectedGameObject(first);
        return;
    }
    // Later, when the focus is lost (a box closed, its row rebuilt), it comes back to the list.
    Engine::SceneObject* selected = events->CurrentSelectedGameObject();
    if (first && (!selected || !selected->ActiveInHierarchy()))
        events->SetSelectedGameObject(first);
}

} // namespace Tolvane
