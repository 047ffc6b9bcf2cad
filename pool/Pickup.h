#pragma once
// Pickup: a coin-like pickup. When a collider enters its trigger (3D or 2D) it pays `bank` coins,
// counts one "current.coins", plays its clip and "coin", shows its effect, and deactivates itself
// until ResetTrigger. A pickup that came from the pool goes back to it instead, so collected coins
// are reused rather than held out of the pool for good.

#include "animation/TriggerAction.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/ObjectTemplate.h"

#include <string>

namespace Tolvane {

class Pickup : public TriggerAction {
public:
    static constexpr const char* COINS_KEY = "current.coins";
    static constexpr float EFFECT_LIFETIME = 2.0f;

    Engine::TemplateRef pickupEffect; // may be null
    Engine::AudioClipPtr pickupAudio; // may be null
    // When set, only colliders on objects with this tag collect it (a scene where the pickup falls
    // past other colliders on its way to the collector). Empty: any collider.
    std::string collectorTag;

    void ResetTrigger() override;
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerEnter2D(Engine::Collider2D& other) override;
    void Collect();

private:
    bool Collects(const Engine::Component& other) const;

public:
    int Bank() const { return bank; }

private:
    int bank = 10;
};

} // namespace Tolvane
