#pragma once
// PlayerStatsArrayLabel: a text that shows several statistics through one format, one argument per
// key in key order, and refreshes when PlayerStats announces any of them.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "scores/PlayerStats.h"
#include "scores/PlayerStatsUpdateEvent.h"

#include <string>
#include <vector>

namespace Tolvane {

class PlayerStatsArrayLabel : public Engine::Component {
public:
    std::vector<std::string> keys{"key"};
    PlayerStatsType statsType = PlayerStatsType::BOOL;
    std::string format = "{0:N0}";

    void StatsUpdate(const std::string& updatekey);
    void UpdateLabel();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Handle<Engine::UI::Text> m_text;
    Engine::Handle<PlayerStats> m_subscribed;
};

} // namespace Tolvane
