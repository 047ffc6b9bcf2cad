#pragma once
// TimedDestructor: destroys its own scene object `delay` seconds after its first frame.
// The wait is the engine's delayed destruction, which counts scaled (game) time.

#include "engine/core/Component.h"

namespace Tolvane {

class TimedDestructor : public Engine::Component {
public:
    float delay = 0.0f; // seconds

    void Start() override;
};

} // namespace Tolvane
