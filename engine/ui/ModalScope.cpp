/*
 * Registers the object with the current event system as modal for as long as the component is
 * enabled, and routes a cancel to the scope's listeners.
 */
#include "engine/ui/ModalScope.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/EventSystem.h"

namespace Engine::UI {

ModalScope* ModalScope::Top() {
    EventSystem* events = EventSystem::Current();
    SceneObject* root = events ? events->ModalRoot() : nullptr;
    // Also null when the modal root carries no ModalScope.
    return root ? root->GetComponent<ModalScope>() : nullptr;
}

bool ModalScope::Cancel() {
    if (onCancel.ListenerCount() == 0)
        return false;
    onCancel.Invoke();
    return true;
}

void ModalScope::OnEnable() {
    if (EventSystem* events = EventSystem::Current())
        events->PushModal(GetSceneObject());
}

void ModalScope::OnDisable() {
    if (EventSystem* events = EventSystem::Current())
        events->RemoveModal(GetSceneObject());
}

} // namespace Engine::UI
