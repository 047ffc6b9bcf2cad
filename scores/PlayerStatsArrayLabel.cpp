/*
 * Turns the current values of its keys into format arguments and writes the formatted line into
 * the text. Awake has to find the text before OnEnable draws and subscribes; from then on an
 * announced key that is in the list redraws the whole line, since the format needs all the values
 * again.
 */
#include "scores/PlayerStatsArrayLabel.h"

#include "engine/core/Log.h"
#include "engine/culture/Culture.h"

#include <algorithm>

namespace Tolvane {

void PlayerStatsArrayLabel::Awake() {
    m_text = GetComponent<Engine::UI::Text>();
}

void PlayerStatsArrayLabel::OnEnable() {
    // Drawn on each enabling, because changes made while disabled were not heard.
    UpdateLabel();
    if (PlayerStats* stats = PlayerStats::Instance()) {
        stats->playerStatsUpdateEvent.AddListener(this, &PlayerStatsArrayLabel::StatsUpdate);
        m_subscribed = stats;
    } else {
        Engine::Log::Warning(
            "PlayerStatsArrayLabel: no PlayerStats in the scene, the label will not follow changes", this);
    }
}

void PlayerStatsArrayLabel::OnDisable() {
    // Uses the remembered instance rather than Instance(), so the listener is removed from the
    // object it was added to, if that still exists.
    if (PlayerStats* stats = m_subscribed.Get())
        stats->playerStatsUpdateEvent.RemoveListener(this, &PlayerStatsArrayLabel::StatsUpdate);
    m_subscribed.Reset();
}

void PlayerStatsArrayLabel::StatsUpdate(const std::string& updatekey) {
    if (std::find(keys.begin(), keys.end(), updatekey) != keys.end())
        UpdateLabel();
}

void PlayerStatsArrayLabel::UpdateLabel() {
    if (!m_text)
        return;
    std::vector<Engine::FormatArg> args;
    switch (statsType) {
    case PlayerStatsType::INT: {
        // Integer labels take one or two keys; any other count leaves the text alone.
        if (keys.size() != 1 && keys.size() != 2)
            return;
        for (int v : PlayerStats::GetInt(keys, 0))
            args.emplace_back(v);
        break;
    }
    case PlayerStatsType::FLOAT:
        for (float v : PlayerStats::GetFloat(keys, 0.0f))
            args.emplace_back(v);
        break;
    case PlayerStatsType::STRING:
        // The returned vector lives until the loop ends, so its strings can be moved out instead
        // of copied.
        for (std::string& v : PlayerStats::GetString(keys, ""))
            args.emplace_back(std::move(v));
        break;
    case PlayerStatsType::BOOL:
        for (bool v : PlayerStats::GetBool(keys, false))
            args.emplace_back(v);
        break;
    default:
        m_text->SetText(""); // a type outside the enumeration shows nothing
        return;
    }
    m_text->SetText(Engine::Culture::FormatList(format, args));
}

} // namespace Tolvane
