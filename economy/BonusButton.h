#pragma once
// BonusButton: the timed coin bonus. While counting down it shows "Bonus mm:ss" (or "hh:mm:ss"
// from one hour up; days are not shown) until the moment kept in "collect_coins"; then it shows
// "{0:N0} Bonus" with the amount and sets the animator trigger "bonus". CollectCoins (bound to
// the button's click) credits the main account and starts the next period. The moment survives
// restarts; the per-frame countdown allocates nothing once running.

#include "economy/StoredTime.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/culture/CachedFormat.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Text.h"

#include <cstdint>
#include <string>

namespace Tolvane::BonusSystem {

class BonusButton : public Engine::Component {
public:
    static constexpr const char* COLLECT_COINS_KEY = "collect_coins";

    enum class State : std::int32_t { BONUS_READY = 0, BONUS_NOT_READY = 1 };

    int bonusAmount = 0;
    float bonusTime = 0.0f; // seconds in one period
    Engine::AudioClipPtr audioClip;
    Engine::Handle<Engine::UI::Text> label;
    Engine::Handle<Engine::UI::Animator> animator; // may be absent

    bool BonusReady();
    void CollectCoins();
    void ResetBonusTimer();
    State CurrentState() const { return state; }

    void OnEnable() override;
    void Update() override;

private:
    void SetTriggers(const char* reset, const char* set);

    State state = State::BONUS_NOT_READY;
    StoredTime m_stored{COLLECT_COINS_KEY};
    Engine::CachedFormat m_minutes{"Bonus {0:D2}:{1:D2}"};
    Engine::CachedFormat m_hours{"Bonus {0:D2}:{1:D2}:{2:D2}"};
    Engine::CachedFormat m_ready{"{0:N0} Bonus"};
    std::string m_buffer;
};

// Marks a scene object as the bonus's picture; no behaviour.
class BonusSprite : public Engine::Component {};

} // namespace Tolvane::BonusSystem
