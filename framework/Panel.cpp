#include "framework/Panel.h"

#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"

namespace Tolvane {

using Engine::UI::EventSystem;

void Panel::OnEnable() {
    SelectDefault();
}

void Panel::Update() {
    // Not while a box or panel over it takes the input: its control could not be used from here.
    if (EventSystem* events = EventSystem::Current();
        events && !events->CurrentSelectedGameObject() && events->InModalScope(GetSceneObject()))
        SelectDefault();
}

void Panel::OnDisable() {
    ClearSelection();
}

void Panel::SelectDefault() {
    Engine::SceneObject* target = defaultSelection.Get();
    EventSystem* events = EventSystem::Current();
    // A selected object that is hidden reads as no selection, so a hidden default would be selected
    // (and notified) again on every frame. Its own flag is what counts: while the panel is being
    // enabled its children are not active in the hierarchy yet.
    if (!target || !events || !target->ActiveSelf() || !target->GetComponent<Engine::UI::Selectable>())
        return;
    if (events->CurrentSelectedGameObject() == target) {
        // Already selected: the event system sends nothing, so tell it again to show its highlight.
        target->SendNotification(Engine::UI::Selectable::kSelectNotification);
        return;
    }
    events->SetSelectedGameObject(target); // sends "OnSelect"
}

void Panel::ClearSelection() {
    if (EventSystem* events = EventSystem::Current())
        events->SetSelectedGameObject(nullptr);
}

} // namespace Tolvane
