#pragma once
// Timer: one pending delayed call of TimerManager, counting real time since it was scheduled.

#include <functional>
#include <utility>

namespace Tolvane {

class Timer {
public:
    Timer(std::function<void()> action_, float delay_) : action(std::move(action_)), delay(delay_) {}

    std::function<void()> action;
    float delay = 0.0f;   // seconds
    float current = 0.0f; // real seconds elapsed since scheduling
};

} // namespace Tolvane
