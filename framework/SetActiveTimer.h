#pragma once
// SetActiveTimer: after a time in game seconds, sets its own scene object's active flag and
// removes itself. Added and set up by code through Init.
// It only counts while its object is active, so Init(t, true) on an inactive object waits for
// something else to activate it.

#include "engine/core/Component.h"

namespace Tolvane {

class SetActiveTimer : public Engine::Component {
public:
    void Init(float tm, bool active);

    void Update() override;

private:
    float time = 0.0f;  // seconds of scaled time to wait
    bool state = false; // the active flag to apply
    float dt = 0.0f;    // elapsed seconds
};

} // namespace Tolvane
