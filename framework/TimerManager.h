#pragma once
// TimerManager: calls a callback once, on the main thread, after a delay in real (unscaled) time,
// so delayed calls keep running while the game is paused.

#include "framework/Manager.h"
#include "framework/Timer.h"

#include <functional>
#include <list>

namespace Tolvane {

class TimerManager : public Manager<TimerManager> {
public:
    // `action` runs exactly once, in the first frame step in which `delay` real seconds have passed;
    // never inside this call. A delayed call cannot be cancelled.
    void DelayedCall(std::function<void()> action, float delay);

    void Update() override;

    // True from the first DelayedCall until a frame finds no timer left.
    bool HasTimer() const { return m_hasTimer; }

private:
    bool m_hasTimer = false;
    // A list, so callbacks may append while a pass walks it.
    std::list<Timer> _timers;
};

} // namespace Tolvane
