/*
 * Shows one statistic as formatted text and, with `animate` on, lets numbers run to a new value. A
 * matching announcement sets the target in UpdateLabel; Update then moves from m_currentFloatValue
 * to m_wantedFloatValue over `duration`, with m_dt as the time elapsed. Without animation, or for
 * strings and bools, ShowStored writes the stored value at once. Colour fades keep their own clock
 * beside the count.
 */
#include "scores/PlayerStatsLabel.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/culture/Culture.h"
#include "scores/WholeNumber.h"

#include <algorithm>

namespace Tolvane {

namespace {
bool Counts(PlayerStatsType type) {
    return type == PlayerStatsType::INT || type == PlayerStatsType::FLOAT;
}
} // namespace

void PlayerStatsLabel::Awake() {
    m_text = GetComponent<Engine::UI::Text>();
}

void PlayerStatsLabel::OnEnable() {
    if (animate) {
        // m_dt at `duration` means that no count is running, so Update leaves the number alone.
        m_dt = duration;
        if (Counts(statsType))
            m_currentFloatValue = m_wantedFloatValue = StoredFloat();
        else
            m_wantedFloatValue = m_currentFloatValue;
        // For a number, resetting the time makes Update count from 0 to the stored value.
        if (startFromZero) {
            m_dt = 0.0f;
            m_currentFloatValue = 0.0f;
        }
    }
    InitLabel();
    if (PlayerStats* stats = PlayerStats::Instance()) {
        stats->playerStatsUpdateEvent.AddListener(this, &PlayerStatsLabel::StatsUpdate);
        m_subscribed = stats;
    } else {
        Engine::Log::Warning("PlayerStatsLabel '" + key +
                                 "': no PlayerStats in the scene, the label will not follow changes",
                             this);
    }
}

void PlayerStatsLabel::OnDisable() {
    // At scene unload the stats may already be gone.
    if (PlayerStats* stats = m_subscribed.Get())
        stats->playerStatsUpdateEvent.RemoveListener(this, &PlayerStatsLabel::StatsUpdate);
    m_subscribed.Reset();
}

void PlayerStatsLabel::InitLabel() {
    ShowStored();
}

void PlayerStatsLabel::StatsUpdate(const std::string& updatekey) {
    if (updatekey != key)
        return;
    // With a duration of 2 the change to activeColor takes 1 second; a finished count starts an
    // equally long change to inactiveColor.
    if (animate)
        FadeTo(activeColor, duration * 0.5f);
    UpdateLabel();
}

void PlayerStatsLabel::UpdateLabel() {
    if (animate && Counts(statsType)) {
        if (duration > 0.0f) {
            // The frames count up from here.
            m_dt = 0.0f;
            m_wantedFloatValue = StoredFloat();
            return;
        }
        // A count-up of no length would never run: arrive at once.
        m_currentFloatValue = m_wantedFloatValue = StoredFloat();
        // Replaces the activeColor that StatsUpdate has just set, since no count will run and end
        // to do so.
        FadeTo(inactiveColor, 0.0f);
    }
    ShowStored();
}

void PlayerStatsLabel::Update() {
    const float dt = GetRuntime().DeltaTime();
    // Comes before the early return because the fade back goes on after the count has ended.
    AdvanceFade(dt);
    if (!animate || !(m_dt < duration))
        return;
    // The clamp makes the last step end exactly at `duration`. The check above also rules out a
    // zero duration, so the division below is defined.
    m_dt = std::clamp(m_dt + dt, 0.0f, duration);
    if (m_dt >= duration) {
        // With both ends equal the Lerp gives the target itself, and the next count starts from
        // it.
        m_currentFloatValue = m_wantedFloatValue;
        FadeTo(inactiveColor, duration * 0.5f);
    }
    // The start value stays fixed during the count, so the movement is linear: from 100 to 200 in
    // 2 seconds, 0.5 seconds in gives 125.
    const float v = Engine::Lerp(m_currentFloatValue, m_wantedFloatValue, m_dt / duration);
    if (!m_text)
        return;
    if (statsType == PlayerStatsType::INT)
        Engine::Culture::FormatInto(m_line, format, WholeNumber(v));
    else if (statsType == PlayerStatsType::FLOAT)
        Engine::Culture::FormatInto(m_line, format, v);
    else
        return;
    m_text->AssignText(m_line);
}

float PlayerStatsLabel::StoredFloat() const {
    if (statsType == PlayerStatsType::INT)
        return static_cast<float>(PlayerStats::GetInt(key, 0));
    return PlayerStats::GetFloat(key, 0.0f);
}

void PlayerStatsLabel::ShowStored() {
    if (!m_text)
        return;
    switch (statsType) {
    case PlayerStatsType::INT:
        m_text->SetText(Engine::Culture::Format(format, PlayerStats::GetInt(key, 0)));
        return;
    case PlayerStatsType::FLOAT:
        m_text->SetText(Engine::Culture::Format(format, PlayerStats::GetFloat(key, 0.0f)));
        return;
    case PlayerStatsType::STRING:
        m_text->SetText(Engine::Culture::Format(format, PlayerStats::GetString(key, "")));
        return;
    case PlayerStatsType::BOOL:
        m_text->SetText(Engine::Culture::Format(format, PlayerStats::GetBool(key, false)));
        return;
    }
    m_text->SetText(""); // a type outside the enumeration shows nothing
}

void PlayerStatsLabel::FadeTo(const Engine::Rgba& color, float seconds) {
    if (!m_text)
        return;
    // Starting from the colour now shown lets a new fade take over from a running one without a
    // jump.
    m_fadeFrom = m_text->Color();
    m_fadeTo = color;
    m_fadeElapsed = 0.0f;
    m_fadeLength = seconds;
    // A length of 0 sets the colour at once and keeps AdvanceFade from dividing by it.
    m_fading = seconds > 0.0f;
    if (!m_fading)
        m_text->SetColor(color);
}

void PlayerStatsLabel::AdvanceFade(float dt) {
    if (!m_fading || !m_text)
        return;
    m_fadeElapsed += dt;
    m_text->SetColor(Engine::LerpV(m_fadeFrom, m_fadeTo, m_fadeElapsed / m_fadeLength));
    if (m_fadeElapsed >= m_fadeLength)
        m_fading = false;
}

} // namespace Tolvane
