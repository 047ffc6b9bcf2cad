#pragma once
// AnimateTransform: moves its own object's local position from `from` to `to` over `duration`
// seconds of game time, then disables itself.

#include "animation/TriggerAction.h"
#include "engine/core/Types.h"

namespace Tolvane {

class AnimateTransform : public TriggerAction {
public:
    Engine::Vec3 from{0.0f}; // local positions
    Engine::Vec3 to{0.0f};
    float duration = 0.0f; // seconds
    // Ornament only: steps on the runtime's decoration beat and rests with it (no input a while).
    bool decorative = false;

    void Update() override;
    // Activates the object and puts it back at `from`; the component stays disabled if it was.
    void ResetTrigger() override;
    void SetFromToCurrent();

private:
    float time = 0.0f;
};

} // namespace Tolvane
