#pragma once
// Pickup: a coin-like pickup. When a collider enters its trigger (3D or 2D) it pays `bank` coins,
// counts one "current.coins", plays its clip and "coin", shows its effect, and deactivates itself
// until ResetTrigger.

#include "animation/TriggerAction.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/ObjectTemplate.h"

namespace Tolvane {

class Pickup : public TriggerAction {
public:
    static constexpr const char* COINS_KEY = "current.coins";
    static constexpr float EFFECT_LIFETIME = 2.0f;

    Engine::TemplateRef pickupEffect; // may be null
    Engine::AudioClipPtr pickupAudio; // may be null

    void ResetTrigger() override;
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerEnter2D(Engine::Collider2D& other) override;
    void Collect();

    int Bank() const { return bank; }

private:
    int bank = 10;
};

} // namespace Tolvane
