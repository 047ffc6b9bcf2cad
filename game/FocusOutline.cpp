/*
 * Compares the event system's selection with this object in LateUpdate and toggles the frame only
 * on a mismatch; disabling the component hides the frame at once.
 */
#include "game/FocusOutline.h"

#include "engine/ui/EventSystem.h"

namespace Tolvane {

void FocusOutline::LateUpdate() {
    Engine::UI::EventSystem* events = Engine::UI::EventSystem::Current();
    const bool focused = events && events->CurrentSelectedGameObject() == GetSceneObject();
    if (Engine::SceneObject* f = frame.Get(); f && f->ActiveSelf() != focused)
        f->SetActive(focused);
}

void FocusOutline::OnDisable() {
    if (Engine::SceneObject* f = frame.Get())
        f->SetActive(false);
}

} // namespace Tolvane
