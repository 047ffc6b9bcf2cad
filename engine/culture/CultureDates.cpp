// Culture::FormatDateTime / ParseDateTime: the culture's general date-time text on ICU.

#include "engine/culture/Culture.h"
#include "engine/culture/CurrentLocale.h"

#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <chrono>
#include <cmath>
#include <memory>

namespace Engine {

namespace {

// ICU's short dates may use two-digit years ("M/d/yy"); a stored date needs all four.
icu::UnicodeString WithFullYear(const icu::UnicodeString& pattern) {
    // A run of exactly two y outside quotes becomes four: "M/d/yy" gives "M/d/yyyy", while "y" and
    // "yyyy" are copied. Quoted letters are literal text and must not change.
    icu::UnicodeString out;
    bool quoted = false;
    for (int32_t i = 0; i < pattern.length(); ++i) {
        const char16_t c = pattern[i];
        if (c == u'\'')
            quoted = !quoted;
        if (!quoted && c == u'y') {
            int32_t run = 1;
            while (i + run < pattern.length() && pattern[i + run] == u'y')
                ++run;
            out.append(run == 2 ? icu::UnicodeString(u"yyyy") : icu::UnicodeString(pattern, i, run));
            i += run - 1;
            continue;
        }
        out.append(c);
    }
    return out;
}

std::unique_ptr<icu::SimpleDateFormat> MakeFormat(const icu::Locale& locale) {
    std::unique_ptr<icu::DateFormat> date(
        icu::DateFormat::createDateInstance(icu::DateFormat::kShort, locale));
    std::unique_ptr<icu::DateFormat> time(
        icu::DateFormat::createTimeInstance(icu::DateFormat::kMedium, locale));
    auto* datePattern = dynamic_cast<icu::SimpleDateFormat*>(date.get());
    auto* timePattern = dynamic_cast<icu::SimpleDateFormat*>(time.get());
    // toPattern belongs to SimpleDateFormat, not to its base class. The casts also give null for a
    // null factory result, so this test covers both.
    if (!datePattern || !timePattern)
        return nullptr;
    icu::UnicodeString d, t;
    datePattern->toPattern(d);
    timePattern->toPattern(t);
    UErrorCode status = U_ZERO_ERROR;
    auto format = std::make_unique<icu::SimpleDateFormat>(WithFullYear(d) + u" " + t, locale, status);
    if (U_FAILURE(status))
        return nullptr;
    // The fields are local time already: format them as they are, with no zone in between.
    format->setTimeZone(*icu::TimeZone::getGMT());
    // Strict, so that February 30 fails to parse instead of rolling into March.
    format->setLenient(false);
    return format;
}

// Rebuilt when the current culture changes.
icu::SimpleDateFormat* CurrentFormat() {
    static std::string tag;
    static std::unique_ptr<icu::SimpleDateFormat> format;
    // A failed build leaves format null and is tried again on the next call. The returned pointer
    // lasts until a rebuild, so callers use it at once and do not keep it.
    if (!format || tag != Culture::Current()) {
        tag = Culture::Current();
        format = MakeFormat(CultureText::CurrentLocale());
    }
    return format.get();
}

// Treats the fields as UTC to match the formatter's GMT zone; they must be valid. 1970-01-02
// 00:00:01 is 86401 seconds, so the result is 86401000.0.
UDate ToUDate(const DateTime& t) {
    using namespace std::chrono;
    const sys_days day{year{t.year} / month{static_cast<unsigned>(t.month)} /
                       std::chrono::day{static_cast<unsigned>(t.day)}};
    const sys_seconds at = day + hours{t.hour} + minutes{t.minute} + seconds{t.second};
    return static_cast<UDate>(at.time_since_epoch().count()) * 1000.0;
}

DateTime FromUDate(UDate ms) {
    using namespace std::chrono;
    // Rounding down, here and to the day, keeps the clock part non-negative before 1970: -1 ms
    // becomes second -1, which is 1969-12-31 23:59:59.
    const sys_seconds at{seconds{static_cast<long long>(std::floor(ms / 1000.0))}};
    const sys_days day = floor<days>(at);
    const year_month_day ymd{day};
    const hh_mm_ss clock{at - day};
    return {static_cast<int>(ymd.year()),
            static_cast<int>(static_cast<unsigned>(ymd.month())),
            static_cast<int>(static_cast<unsigned>(ymd.day())),
            static_cast<int>(clock.hours().count()),
            static_cast<int>(clock.minutes().count()),
            static_cast<int>(clock.seconds().count())};
}

} // namespace

std::string Culture::FormatDateTime(const DateTime& time) {
    icu::SimpleDateFormat* format = CurrentFormat();
    // Checked before ToUDate, which builds a date from the fields without testing them.
    if (!format || !time.IsValid())
        return {};
    icu::UnicodeString text;
    format->format(ToUDate(time), text);
    std::string out;
    text.toUTF8String(out);
    return out;
}

std::optional<DateTime> Culture::ParseDateTime(std::string_view text) {
    icu::SimpleDateFormat* format = CurrentFormat();
    if (!format)
        return std::nullopt;
    const icu::UnicodeString input =
        icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    icu::ParsePosition position(0);
    const UDate at = format->parse(input, position);
    // The parser stops quietly at text it cannot use, so success needs the whole input consumed.
    // The date alone cannot show a failure, as the epoch is a legal result.
    if (position.getErrorIndex() >= 0 || position.getIndex() != input.length())
        return std::nullopt;
    DateTime result = FromUDate(at);
    // A strict parse can still give a year outside 1 to 9999.
    if (!result.IsValid())
        return std::nullopt;
    return result;
}

} // namespace Engine
