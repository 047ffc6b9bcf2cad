#pragma once
// LaunchButton: a placeholder component of the targeting scenes; its first-frame and per-frame
// handlers do nothing.

#include "engine/core/Component.h"

namespace Tolvane {

class LaunchButton : public Engine::Component {
public:
    void Start() override {}
    void Update() override {}
};

} // namespace Tolvane
