#pragma once
// A civil date and time of day in local time, to the second, as the player's clock shows it.
// Plain fields, so the text of a date round-trips exactly whatever the time zone or daylight-saving
// rules; convert from and to a clock time point with the C library's local zone (TZ).

#include <chrono>
#include <compare>

namespace Engine {

struct DateTime {
    int year = 1970;
    int month = 1; // 1..12
    int day = 1;   // 1..31
    int hour = 0;  // 0..23
    int minute = 0;
    int second = 0;

    auto operator<=>(const DateTime&) const = default;

    // A real calendar date (years 1 to 9999) and a time of day without leap second.
    bool IsValid() const;

    static DateTime FromTimePoint(std::chrono::system_clock::time_point time);
    // A local time that a daylight-saving change skips or repeats maps as mktime decides.
    std::chrono::system_clock::time_point ToTimePoint() const;
};

} // namespace Engine
