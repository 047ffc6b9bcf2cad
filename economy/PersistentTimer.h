#pragma once
// Timer (persistent): a countdown kept in Prefs under "timers." + the object's name + ".time", so
// it runs on while the game is closed. When it expires it turns READY and raises OnTimerComplete;
// with autoResetOnComplete it starts the next countdown first, so listeners already see NOT_READY.
// Name the object before the timer is created: the key is taken from the name then.

#include "economy/StoredTime.h"
#include "engine/core/Component.h"
#include "engine/core/Signal.h"

#include <cstdint>
#include <string>

namespace Tolvane::PersistentTimers {

enum class State : std::int32_t { DISABLED = 0, NOT_READY = 1, READY = 2 };

class TimerCompleteEvent : public Engine::Signal<> {};

class Timer : public Engine::Component {
public:
    float timeInSeconds = 0.0f;
    bool autoResetOnComplete = false;
    TimerCompleteEvent OnTimerComplete;

    PersistentTimers::State GetState() const { return state; }
    void ResetTimer();
    void ResetTimer(float tmInSeconds);
    static std::string KeyFor(const std::string& objectName) { return "timers." + objectName + ".time"; }

    void Awake() override;
    void Update() override;

private:
    PersistentTimers::State state = PersistentTimers::State::NOT_READY;
    StoredTime m_stored{""};
    float m_period = -1.0f; // length of the last countdown started in this run
};

} // namespace Tolvane::PersistentTimers
