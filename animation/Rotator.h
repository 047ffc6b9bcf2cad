#pragma once
// Rotator: spins its own object steadily; `axis` is the change of the world Euler angles in degrees
// per second of game time.

#include "engine/core/Component.h"
#include "engine/core/Types.h"

namespace Tolvane {

class Rotator : public Engine::Component {
public:
    Engine::Vec3 axis{0.0f};
    // Ornament only: steps on the runtime's decoration beat and rests with it (no input a while).
    bool decorative = false;

    void Update() override;
};

} // namespace Tolvane
