#pragma once
// PlayerStatsLabel: a text that shows one statistic and refreshes itself when PlayerStats announces
// that key. With `animate` it counts up to a new value over `duration` seconds and flashes
// `activeColor` while doing so, returning to `inactiveColor` at the end.
// The colour fades drive the text's own colour in scaled time, advancing each frame before the count.
// A count of no length (duration <= 0) shows a new value at once and returns to inactiveColor.
// A statsType outside the enumeration shows an empty text. Add the Text before this component (or
// build both in one BuildScope): the text is looked up once, when the label is created.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Types.h"
#include "engine/ui/Text.h"
#include "scores/PlayerStats.h"
#include "scores/PlayerStatsUpdateEvent.h"

#include <string>

namespace Tolvane {

class PlayerStatsLabel : public Engine::Component {
public:
    std::string key = "key";
    PlayerStatsType statsType = PlayerStatsType::BOOL;
    bool animate = false;
    bool startFromZero = false; // with animate: count up from 0 when enabled
    float duration = 1.0f;      // seconds of a count-up
    Engine::Rgba activeColor = Engine::Colors::White;
    Engine::Rgba inactiveColor = Engine::Colors::White;
    std::string format = "{0:N0}";

    // The listener of PlayerStats' announcements.
    void StatsUpdate(const std::string& updatekey);
    // Shows the stored value at once.
    void InitLabel();
    void UpdateLabel();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    float StoredFloat() const;
    void ShowStored();
    void FadeTo(const Engine::Rgba& color, float seconds);
    void AdvanceFade(float dt);

    Engine::Handle<Engine::UI::Text> m_text;
    std::string m_line; // kept, so animating frames format without allocating
    float m_dt = 0.0f;
    float m_currentFloatValue = 0.0f; // where a count-up starts; moves only when one finishes
    float m_wantedFloatValue = 0.0f;
    Engine::Handle<PlayerStats> m_subscribed; // the stats whose signal this label listens to

    // The colour cross-fade, in scaled time.
    Engine::Rgba m_fadeFrom{0.0f};
    Engine::Rgba m_fadeTo{0.0f};
    float m_fadeElapsed = 0.0f;
    float m_fadeLength = 0.0f;
    bool m_fading = false;
};

} // namespace Tolvane
