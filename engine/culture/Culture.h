#pragma once
// The one culture service: numbers, currency and date-time text for the current culture, on ICU.
//
// The current culture comes from LC_ALL, then LANG ("de_DE.UTF-8" is de-DE); "C", "POSIX" or
// nothing means en-US. Format() takes composite formats: "{0}", "{1,5}", "{0,-5}", "{0:N0}" (N, N1,
// N2: grouped, that many decimals; N alone is N2), "{0:C0}" (currency; C alone uses the currency's
// own decimals), "{0:D2}" (integers, at least that many digits), "{0:F0}" (fixed point; F is F2),
// custom digit patterns of 0 # , . ("{0:00}", "{0:#,##0.0}"), and "{{" / "}}" for braces. Midpoints
// round away from zero. Booleans read "True" / "False"; strings and booleans ignore a format.
// A bad item (unclosed brace, missing argument, format that does not apply) stays in the text as
// written and the call logs one warning.
//
// Date-time text is the culture's short date (with a four-digit year) and long time, joined by a
// space: en-US "12/22/2026 9:05:03\u202FPM" (ICU puts a narrow no-break space before the AM/PM
// marker), de-DE "22.12.2026 21:05:03". ParseDateTime reads that text back.
//
// ParseNumber reads a number written in the current culture: de-DE "1,5" and "1.234,5", en-US "1.5"
// and "1,234.5"; a sign and the culture's exponent are accepted, spaces around the number ignored.
// Anything else in the text (units, a second number, the other culture's decimal mark where it
// cannot be a grouping) makes it unparsable.

#include "engine/culture/DateTime.h"
#include "engine/culture/FormatArg.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Engine {

class Culture {
public:
    // The current culture as a language tag, e.g. "de-DE".
    static const std::string& Current();
    // Accepts a language tag ("de-DE") or a POSIX locale name ("de_DE.UTF-8"); false (and a
    // warning, the culture unchanged) when it names no culture.
    static bool SetCurrent(std::string_view name);
    // Sets the current culture from LC_ALL / LANG again.
    static void UseEnvironment();
    // The culture LC_ALL / LANG name, "en-US" when they name none.
    static std::string FromEnvironment();

    template <typename... Args> static std::string Format(std::string_view format, const Args&... args) {
        const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
        return FormatList(format, list);
    }
    static std::string FormatList(std::string_view format, std::span<const FormatArg> args);
    // The same into `out` (replaced), reusing its storage: a label formatted every frame into a kept
    // string allocates nothing once the string has grown.
    template <typename... Args>
    static void FormatInto(std::string& out, std::string_view format, const Args&... args) {
        const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
        FormatListInto(out, format, list);
    }
    static void FormatListInto(std::string& out, std::string_view format, std::span<const FormatArg> args);

    // Empty for a date-time that IsValid() rejects.
    static std::string FormatDateTime(const DateTime& time);
    static std::optional<DateTime> ParseDateTime(std::string_view text);

    // Null when the text is not a number in the current culture's format.
    static std::optional<double> ParseNumber(std::string_view text);
};

} // namespace Engine
