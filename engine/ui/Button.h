#pragma once
// A push button: invokes onClick when clicked by the pointer (pressed and released over it) or
// submitted while selected, and only while it is interactable.

#include "engine/core/Signal.h"
#include "engine/ui/Selectable.h"

namespace Engine::UI {

class Button : public Selectable {
public:
    Signal<> onClick;

    // Clicks it as the player would: nothing happens unless it is interactable.
    void Press();

    void OnClick() override { Press(); }
    void OnSubmit() override { Press(); }
};

} // namespace Engine::UI
