#pragma once
// TimedDeactivate: deactivates its own scene object after `duration` seconds of game time,
// announcing it just before; every enabling starts a new countdown.

#include "engine/core/Component.h"
#include "engine/core/Signal.h"

namespace Tolvane {

// Raised just before the object is deactivated, so listeners still see it active.
class TimedDeactivateEvent : public Engine::Signal<> {};

class TimedDeactivate : public Engine::Component {
public:
    float duration = 0.0f; // seconds of scaled time
    TimedDeactivateEvent timedDeactivateEvent;

    void OnEnable() override;
    void Update() override;

private:
    float m_dt = 0.0f;
};

} // namespace Tolvane
