#pragma once
// FocusOutline: a bright frame around a control while it has the keyboard / gamepad focus (the event
// system's selection), so the player always sees which control Enter will press.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

namespace Tolvane {

class FocusOutline : public Engine::Component {
public:
    Engine::Handle<Engine::SceneObject> frame; // shown while focused

    void LateUpdate() override;
    void OnDisable() override;
};

} // namespace Tolvane
