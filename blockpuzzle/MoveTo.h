#pragma once
// MoveTo: slides its object's local position linearly to a target over a duration of scaled time,
// then lands exactly on the target and removes itself. Added at run time by the piece tray.

#include "engine/core/Component.h"
#include "engine/core/Types.h"

namespace Tolvane {

class MoveTo : public Engine::Component {
public:
    Engine::Vec3 to{0.0f};
    float duration = 0.0f; // seconds

    // Starts the slide from the object's current local position.
    void Init(Engine::Vec3 to, float duration);

    void Update() override;

private:
    float m_dt = 0.0f;
    Engine::Vec3 m_from{0.0f};
};

} // namespace Tolvane
