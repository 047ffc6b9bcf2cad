/*
 * Puts pointer clicks, submits and direct calls through one interactability check.
 */
#include "engine/ui/Button.h"

namespace Engine::UI {

void Button::Press() {
    if (IsInteractable())
        onClick.Invoke();
}

} // namespace Engine::UI
