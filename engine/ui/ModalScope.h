#pragma once
// ModalScope: makes its object modal while it is active. The event system then lets the pointer,
// navigation and submit reach only controls below it (see EventSystem), and `onCancel` is what a
// "back" (Escape, gamepad B) means for it; a scope with no cancel listener ignores back.

#include "engine/core/Component.h"
#include "engine/core/Signal.h"

namespace Engine::UI {

class ModalScope : public Component {
public:
    Signal<> onCancel;

    // The topmost open scope of the current event system, or null.
    static ModalScope* Top();
    // Answers the scope as a back press does; returns false when it has no cancel listener.
    bool Cancel();

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Engine::UI
