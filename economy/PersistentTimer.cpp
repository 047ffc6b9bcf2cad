#include "economy/PersistentTimer.h"

#include <algorithm>

namespace Tolvane::PersistentTimers {

void Timer::Awake() {
    m_stored.SetKey(KeyFor(Name()));
}

void Timer::ResetTimer() {
    ResetTimer(timeInSeconds);
}

void Timer::ResetTimer(float tmInSeconds) {
    m_period = tmInSeconds;
    m_stored.Store(tmInSeconds);
    state = State::NOT_READY;
}

void Timer::Update() {
    if (state != State::NOT_READY)
        return;
    // A countdown is never longer than the longest this timer sets; more means the clock went back.
    const double period = std::max(m_period, timeInSeconds);
    if (m_stored.RemainingSeconds(period) > 0.0)
        return;
    state = State::READY;
    if (autoResetOnComplete)
        ResetTimer(timeInSeconds);
    OnTimerComplete.Invoke();
}

} // namespace Tolvane::PersistentTimers
