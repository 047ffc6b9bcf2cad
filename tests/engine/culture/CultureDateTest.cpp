// The general date-time text of a culture, and reading it back.

#include "CultureScope.h"
#include "tests/support/EnvScope.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

using namespace Engine;
using CultureTest::CultureScope;

namespace {

using TestSupport::TimeZoneScope;

struct DateCase {
    const char* culture;
    DateTime time;
    const char* text;
};

class CultureDate : public ::testing::TestWithParam<DateCase> {};

// Runs one text both ways: the direct call and a bare {0} item must agree, and parsing must give
// back the same time to the second.
TEST_P(CultureDate, FormatsAndParsesBack) {
    const DateCase& c = GetParam();
    CultureScope culture(c.culture);
    EXPECT_EQ(Culture::FormatDateTime(c.time), c.text);
    EXPECT_EQ(Culture::Format("{0}", c.time), c.text);
    const std::optional<DateTime> back = Culture::ParseDateTime(c.text);
    // Stops here on a failed parse, because the next line dereferences the optional.
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, c.time);
}

// ICU 72 (CLDR 42) puts U+202F NARROW NO-BREAK SPACE before the en-US day period.
INSTANTIATE_TEST_SUITE_P(
    Cases, CultureDate,
    ::testing::Values(DateCase{"en-US", {2026, 12, 22, 21, 5, 3}, "12/22/2026 9:05:03\u202FPM"},
                      DateCase{"en-US", {2026, 1, 2, 0, 0, 0}, "1/2/2026 12:00:00\u202FAM"},
                      DateCase{"en-US", {2024, 2, 29, 12, 59, 59}, "2/29/2024 12:59:59\u202FPM"},
                      DateCase{"de-DE", {2026, 12, 22, 21, 5, 3}, "22.12.2026 21:05:03"},
                      DateCase{"de-DE", {2026, 1, 2, 0, 0, 0}, "02.01.2026 00:00:00"},
                      DateCase{"de-DE", {1999, 3, 4, 5, 6, 7}, "04.03.1999 05:06:07"}));

// Parsing needs a complete match: a missing time, trailing words, a month of 13 or another
// culture's order each give an empty optional.
TEST(CultureDate, RejectsWhatIsNotTheCulturesText) {
    CultureScope culture("en-US");
    for (const char* text : {"", "tomorrow", "12/22/2026", "12/22/2026 9:05:03\u202FPM trailing",
                             "13/45/2026 9:05:03\u202FPM", "22.12.2026 21:05:03"})
        EXPECT_FALSE(Culture::ParseDateTime(text).has_value()) << text;
    // The scopes nest and unwind in reverse: this one puts en-US back, then the outer one restores
    // what was current before the test.
    CultureScope german("de-DE");
    EXPECT_FALSE(Culture::ParseDateTime("12/22/2026 9:05:03\u202FPM").has_value());
}

// Each case breaks one field: 30 February, month 13 and hour 24. The result is an empty string,
// not a date rolled over to the next valid one.
TEST(CultureDate, InvalidDateTimesFormatAsNothing) {
    CultureScope culture("en-US");
    EXPECT_EQ(Culture::FormatDateTime({2026, 2, 30, 0, 0, 0}), "");
    EXPECT_EQ(Culture::FormatDateTime({2026, 13, 1, 0, 0, 0}), "");
    EXPECT_EQ(Culture::FormatDateTime({2026, 1, 1, 24, 0, 0}), "");
}

TEST(DateTime, ConvertsClockTimeToLocalTime) {
    // POSIX offsets count westwards, so CET-1 is one hour ahead of UTC, and summer time adds
    // another. Noon UTC in July thus reads 14:00, while 00:00:59 in January reads 01:00:59.
    TimeZoneScope zone("CET-1CEST,M3.5.0,M10.5.0/3"); // central Europe, without needing tzdata
    const auto summerNoonUtc = std::chrono::sys_days{std::chrono::July / 1 / 2026} + std::chrono::hours{12};
    const DateTime local = DateTime::FromTimePoint(summerNoonUtc);
    EXPECT_EQ(local, (DateTime{2026, 7, 1, 14, 0, 0}));
    EXPECT_EQ(local.ToTimePoint(), summerNoonUtc);
    const auto winter = std::chrono::sys_days{std::chrono::January / 15 / 2026} + std::chrono::seconds{59};
    EXPECT_EQ(DateTime::FromTimePoint(winter), (DateTime{2026, 1, 15, 1, 0, 59}));
}

} // namespace
