#pragma once
// StoredTime: a moment kept in Prefs as the current culture's local date-time text (whole
// seconds), as the timed bonus and the persistent timers keep theirs. Reading it every frame
// costs no allocation: the text is parsed again only when it changed.
//
// Text that does not read back (the culture changed, or something else wrote the key) counts as a
// moment already passed, with one warning naming the key; the next Store rewrites it in the
// current format. A moment more than one period ahead (the clock was set back) is moved to one
// period from now.

#include <chrono>
#include <string>

namespace Tolvane {

class StoredTime {
public:
    explicit StoredTime(std::string key) : m_key(std::move(key)) {}

    const std::string& Key() const { return m_key; }
    void SetKey(std::string key);

    // Seconds from now until the stored moment; 0 when the key is absent or unreadable (and at
    // most `period` seconds).
    double RemainingSeconds(double period);
    // Stores now + seconds.
    void Store(double seconds);

private:
    std::string m_key;
    std::string m_text;       // scratch for the stored text
    std::string m_parsedText; // the text `m_at` was parsed from
    bool m_parsedOk = false;
    std::chrono::system_clock::time_point m_at{};
    std::string m_warnedText; // the unreadable text already reported
    bool m_haveParse = false;
};

// A span of seconds as the countdown shows it: whole hours (without days), minutes, seconds.
struct CountdownParts {
    int hours = 0, minutes = 0, seconds = 0;
};
CountdownParts SplitCountdown(double seconds);

} // namespace Tolvane
