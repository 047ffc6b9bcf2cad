#include "framework/TimerManager.h"

#include "engine/core/Runtime.h"

#include <utility>

namespace Tolvane {

void TimerManager::DelayedCall(std::function<void()> action, float delay) {
    m_hasTimer = true;
    _timers.emplace_back(std::move(action), delay);
}

void TimerManager::Update() {
    if (!m_hasTimer)
        return;
    if (_timers.empty()) {
        m_hasTimer = false;
        return;
    }
    const float dt = GetRuntime().UnscaledDeltaTime();
    // Only the timers present when the pass begins are advanced: calls scheduled by a firing callback
    // join the end of the list and are first counted in the next frame.
    std::size_t remaining = _timers.size();
    for (auto it = _timers.begin(); remaining > 0; --remaining) {
        it->current += dt;
        if (it->current >= it->delay) {
            // Taken out before the call, so the callback may schedule more calls freely.
            std::function<void()> action = std::move(it->action);
            it = _timers.erase(it);
            if (action)
                action();
        } else {
            ++it;
        }
    }
}

} // namespace Tolvane
