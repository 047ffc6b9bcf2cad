#include "game/FocusFirstRow.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/EventSystem.h"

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
    if (m_waiting <= 0)
        return;
    Engine::UI::EventSystem* events = Engine::UI::EventSystem::Current();
    if (!events) {
        m_waiting = 0;
        return;
    }
    Engine::SceneObject* first = FirstButton(*GetSceneObject());
    if (!first && --m_waiting > 0)
        return;
    m_waiting = 0;
    events->SetNavigationEnabled(true);
    if (!first && fallback)
        first = fallback->GetSceneObject();
    events->SetSelectedGameObject(first);
}

} // namespace Tolvane
