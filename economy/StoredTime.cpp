/*
 * Keeps a moment in Prefs as date text and tells how many seconds are left until it. Store writes
 * now plus the given seconds; RemainingSeconds reads the text at each call but parses it only when
 * it has changed, which suits polling every frame. Missing, unreadable and past times all count as
 * 0 seconds left. The key must be set before either is used.
 */
#include "economy/StoredTime.h"

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/culture/Culture.h"
#include "engine/prefs/Prefs.h"

#include <cmath>

namespace Tolvane {

void StoredTime::SetKey(std::string key) {
    m_key = std::move(key);
    m_haveParse = false;
}

double StoredTime::RemainingSeconds(double period) {
    if (!Engine::Prefs::ReadString(m_key, m_text))
        return 0.0;
    if (!m_haveParse || m_text != m_parsedText) {
        m_haveParse = true;
        m_parsedText = m_text;
        const std::optional<Engine::DateTime> at = Engine::Culture::ParseDateTime(m_text);
        m_parsedOk = at.has_value();
        if (at)
            m_at = at->ToTimePoint();
        else if (m_text != m_warnedText) {
            // Remembering the text keeps the same bad value from being logged again.
            m_warnedText = m_text;
            Engine::Log::Warning("StoredTime: \"" + m_key + "\" holds \"" + m_text +
                                 "\", not a date and time of the current culture (" +
                                 Engine::Culture::Current() + "); counting it as passed");
        }
    }
    if (!m_parsedOk)
        return 0.0;
    const std::chrono::duration<double> left = m_at - Engine::Application::NowTimePoint();
    // With a period of 60 and 3600 seconds left, the end is rewritten to 60 seconds from now and
    // 60 is returned. A negative period switches this limit off.
    if (left.count() > period && period >= 0.0) {
        Engine::Log::Info("StoredTime: \"" + m_key +
                          "\" lies more than one period ahead (the clock was set back); it now ends one "
                          "period from now");
        Store(period);
        return period;
    }
    return left.count() > 0.0 ? left.count() : 0.0;
}

void StoredTime::Store(double seconds) {
    const auto now = Engine::Application::NowTimePoint();
    const auto at = now + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                              std::chrono::duration<double>(seconds));
    Engine::Prefs::SetString(m_key, Engine::Culture::FormatDateTime(Engine::DateTime::FromTimePoint(at)));
}

// Fractions are cut off and negative input counts as 0. For 3725.9 the parts are 1, 2 and 5; the
// hours start again from 0 at 24.
CountdownParts SplitCountdown(double seconds) {
    const long long total = seconds > 0.0 ? static_cast<long long>(seconds) : 0;
    return {static_cast<int>(total / 3600 % 24), static_cast<int>(total / 60 % 60),
            static_cast<int>(total % 60)};
}

} // namespace Tolvane
