// Composite formats under en-US and de-DE, exactly as ICU spells them (U+00A0 before the euro sign).

#include "CultureScope.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <unicode/numberformatter.h>

#include <cstdint>
#include <functional>
#include <vector>

using namespace Engine;
using CultureTest::CultureScope;

namespace {

struct FormatCase {
    const char* culture;
    const char* format;
    std::vector<FormatArg> args;
    const char* expected;
};

// Gives GoogleTest a readable form of the case, so a failure shows the culture and format instead
// of raw bytes.
std::ostream& operator<<(std::ostream& os, const FormatCase& c) {
    return os << c.culture << " \"" << c.format << "\"";
}

class CultureFormat : public ::testing::TestWithParam<FormatCase> {};

// Besides the text, this requires an empty log, so a format that yields the right text but also
// warns still fails.
TEST_P(CultureFormat, MatchesTheCulture) {
    const FormatCase& c = GetParam();
    CultureScope culture(c.culture);
    LogCapture log;
    EXPECT_EQ(Culture::FormatList(c.format, c.args), c.expected);
    EXPECT_TRUE(log.Entries().empty());
}

// Too large for 32 bits, so the cases using it show that no digits are lost on the way through a
// FormatArg.
const std::int64_t kBig = 1234567890123LL;

// Halves round away from zero: 2.5 gives 3 and -1234.5 gives -1,235. D2 and 00 count digits
// without the sign, so -5 becomes -05, and longer numbers are not cut. A positive width pads on
// the left and a negative one on the right, counted in characters, so "é" in width 3 gets two
// spaces. Text and booleans ignore a number format. N, C and F without a digit count are not alike
// in coverage: N and C are shown giving two decimals.
INSTANTIATE_TEST_SUITE_P(
    EnUs, CultureFormat,
    ::testing::Values(
        FormatCase{"en-US", "{0:N0} coins", {1234567}, "1,234,567 coins"},
        FormatCase{"en-US", "{0:N0}", {-1234.5}, "-1,235"},
        FormatCase{"en-US", "{0:N1}", {1234.56}, "1,234.6"},
        FormatCase{"en-US", "{0:N2}", {1234.5f}, "1,234.50"}, FormatCase{"en-US", "{0:N}", {0.125}, "0.13"},
        FormatCase{"en-US", "{0:N0}", {kBig}, "1,234,567,890,123"},
        FormatCase{"en-US", "{0:C0}", {1234.5}, "$1,235"},
        FormatCase{"en-US", "{0:C2}", {1234.5}, "$1,234.50"}, FormatCase{"en-US", "{0:C}", {3}, "$3.00"},
        FormatCase{"en-US", "{0:C0}", {-1234}, "-$1,234"}, FormatCase{"en-US", "{0:D}", {-42}, "-42"},
        FormatCase{"en-US", "{0:D2}", {5}, "05"}, FormatCase{"en-US", "{0:D2}", {-5}, "-05"},
        FormatCase{"en-US", "{0:d2}", {123}, "123"}, FormatCase{"en-US", "{0:D3}", {kBig}, "1234567890123"},
        FormatCase{"en-US", "{0:F0}", {2.5}, "3"}, FormatCase{"en-US", "{0:F0}", {7}, "7"},
        FormatCase{"en-US", "{0:F2}", {1234.5}, "1234.50"}, FormatCase{"en-US", "{0:f1}", {0.05f}, "0.1"},
        FormatCase{"en-US", "{0:00}", {7}, "07"}, FormatCase{"en-US", "{0:000}", {7}, "007"},
        FormatCase{"en-US", "{0:00}", {-7}, "-07"}, FormatCase{"en-US", "{0:00}", {123}, "123"},
        FormatCase{"en-US", "{0:00}", {7.5}, "08"}, FormatCase{"en-US", "{0:#,##0.0}", {1234.56}, "1,234.6"},
        FormatCase{"en-US", "{0}", {1234567}, "1234567"}, FormatCase{"en-US", "{0}", {0.1f}, "0.1"},
        FormatCase{"en-US", "{0}", {-1234.5}, "-1234.5"},
        FormatCase{"en-US", "{0} of {1}", {3, 10}, "3 of 10"},
        FormatCase{"en-US", "{1}-{0}-{1}", {"a", "b"}, "b-a-b"},
        FormatCase{"en-US", "{{{0}}} {{}}", {5}, "{5} {}"},
        FormatCase{"en-US", "[{0,5}|{1,-4}|{2,2}]", {42, "ab", "long"}, "[   42|ab  |long]"},
        FormatCase{"en-US", "{0,3}", {"é"}, "  é"},
        FormatCase{"en-US", "{0} {1}", {true, false}, "True False"},
        FormatCase{"en-US", "{0:N0}", {"text"}, "text"}, FormatCase{"en-US", "{0:N0}", {true}, "True"},
        FormatCase{"en-US",
                   "{0:N0} {0:D}",
                   {18446744073709551615ULL},
                   "18,446,744,073,709,551,615 18446744073709551615"},
        FormatCase{"en-US", "{0:D}", {INT64_MIN}, "-9223372036854775808"},
        FormatCase{"en-US", "no items", {}, "no items"}));

// The same rules with German separators: -0.25 at one decimal rounds away from zero to -0,3. The D
// and F formats leave out grouping here too, so 1234.5 under F2 is 1234,50 where N2 gives
// 1.234,50. Booleans keep their English spelling.
INSTANTIATE_TEST_SUITE_P(
    DeDe, CultureFormat,
    ::testing::Values(
        FormatCase{"de-DE", "{0:N0} Münzen", {1234567}, "1.234.567 Münzen"},
        FormatCase{"de-DE", "{0:N2}", {1234.5}, "1.234,50"}, FormatCase{"de-DE", "{0:N1}", {-0.25}, "-0,3"},
        FormatCase{"de-DE", "{0:C0}", {1234.5}, "1.235\u00A0€"},
        FormatCase{"de-DE", "{0:C2}", {1234.5}, "1.234,50\u00A0€"},
        FormatCase{"de-DE", "{0:C0}", {-1234}, "-1.234\u00A0€"}, FormatCase{"de-DE", "{0:D2}", {-5}, "-05"},
        FormatCase{"de-DE", "{0:D}", {1234567}, "1234567"}, FormatCase{"de-DE", "{0:F0}", {2.5f}, "3"},
        FormatCase{"de-DE", "{0:F2}", {1234.5}, "1234,50"}, FormatCase{"de-DE", "{0:00}", {7}, "07"},
        FormatCase{"de-DE", "{0:#,##0.0}", {1234.56}, "1.234,6"}, FormatCase{"de-DE", "{0}", {0.1f}, "0,1"},
        FormatCase{"de-DE", "{0} von {1}", {3, 10}, "3 von 10"}, FormatCase{"de-DE", "{0}", {true}, "True"},
        // A culture that names only a language pays in its likely country's currency.
        FormatCase{"de", "{0:C0}", {1234.5}, "1.235\u00A0€"}));

struct BadCase {
    const char* format;
    std::vector<FormatArg> args;
    const char* expected;
    const char* warning;
};

class CultureBadFormat : public ::testing::TestWithParam<BadCase> {};

// A faulty item stays in the text as written while sound items around it are still filled in. The
// whole call logs a single warning, however many items are at fault.
TEST_P(CultureBadFormat, KeepsTheItemAndWarnsOnce) {
    const BadCase& c = GetParam();
    CultureScope culture("en-US");
    LogCapture log;
    EXPECT_EQ(Culture::FormatList(c.format, c.args), c.expected);
    EXPECT_EQ(log.Texts(), std::vector<std::string>{c.warning});
    EXPECT_EQ(log.Entries().at(0).level, LogLevel::Warning);
}

// Positions count from zero in the format text: in "{0} and {1" the open brace follows eight
// characters, so it is reported at 8. D2 is refused for 1.5 because it takes whole numbers. In the
// last case both {5} and {6} lack an argument, and the warning names the first.
INSTANTIATE_TEST_SUITE_P(
    Cases, CultureBadFormat,
    ::testing::Values(
        BadCase{"{0", {1}, "{0", "Culture.Format: unclosed '{' at position 0 in \"{0\""},
        BadCase{
            "{0} and {1", {1, 2}, "1 and {1", "Culture.Format: unclosed '{' at position 8 in \"{0} and {1\""},
        BadCase{"{2} of {0}",
                {1},
                "{2} of 1",
                "Culture.Format: item {2} has no argument (1 given) in \"{2} of {0}\""},
        BadCase{"{0}", {}, "{0}", "Culture.Format: item {0} has no argument (0 given) in \"{0}\""},
        BadCase{"a } b", {}, "a } b", "Culture.Format: unmatched '}' at position 2 in \"a } b\""},
        BadCase{"{x} {0}", {1}, "{x} 1", "Culture.Format: malformed item {x} in \"{x} {0}\""},
        BadCase{"{0,99999}", {1}, "{0,99999}", "Culture.Format: malformed item {0,99999} in \"{0,99999}\""},
        BadCase{"{0:D2}",
                {1.5},
                "{0:D2}",
                "Culture.Format: format 'D2' does not apply to argument 0 in {0:D2} in \"{0:D2}\""},
        BadCase{"{0:Q}",
                {1},
                "{0:Q}",
                "Culture.Format: format 'Q' does not apply to argument 0 in {0:Q} in \"{0:Q}\""},
        BadCase{"{0:N999}",
                {1},
                "{0:N999}",
                "Culture.Format: format 'N999' does not apply to argument 0 in {0:N999} in \"{0:N999}\""},
        BadCase{"{0:N-1}",
                {1},
                "{0:N-1}",
                "Culture.Format: format 'N-1' does not apply to argument 0 in {0:N-1} in \"{0:N-1}\""},
        BadCase{"{5} {6} {0}",
                {1},
                "{5} {6} 1",
                "Culture.Format: item {5} has no argument (1 given) in \"{5} {6} {0}\""}));

// Passes each argument in its own C++ type, including a std::string and an unsigned short, instead
// of a ready-made list. 2.25 at one decimal rounds up to 2.3.
TEST(CultureFormat, VariadicArgumentsOfEveryKind) {
    CultureScope culture("en-US");
    const std::string name = "Ann";
    EXPECT_EQ(Culture::Format("{0} has {1:N0} coins, {2:F1} m, {3}, level {4:D2}", name, 12345LL, 2.25f, true,
                              static_cast<unsigned short>(7)),
              "Ann has 12,345 coins, 2.3 m, True, level 07");
    EXPECT_EQ(Culture::Format("plain"), "plain");
}

// Labels formatted every frame reuse one string: it must come out exactly as Format's text, whatever
// it held before (longer, shorter, a faulty item's text).
TEST(CultureFormat, FormatIntoReplacesTheTextWithFormatsText) {
    CultureScope culture("de-DE");
    struct Case {
        const char* format;
        int value;
    } cases[] = {{"{0:N0}", 1234567}, {"Best {0:N0}", 0}, {"{0,6}|", 42},
                 {"{{{0}}}", -5},     {"{1}", 3},         {"", 1}};
    // One string serves all cases in turn, so each case starts with the text left by the one
    // before. The last format is empty and must leave the string empty, and "{1}" has no argument,
    // so it is kept as written.
    std::string out = "an older and much longer text, which must not show through";
    for (const Case& c : cases) {
        LogCapture log;
        Culture::FormatInto(out, c.format, c.value);
        EXPECT_EQ(out, Culture::Format(c.format, c.value)) << c.format;
    }
}

} // namespace

// Whole numbers may take a quick path that skips ICU once a formatter is known; whatever the
// culture's digits and grouping rules, the text must be exactly ICU's, for every value.
TEST(CultureWholeNumbers, ReadExactlyAsIcuWritesThemInEveryCulture) {
    using icu::number::IntegerWidth;
    using icu::number::NumberFormatter;
    using icu::number::Precision;
    // Pairs a composite format with the ICU settings that should produce the same text, so the
    // expected values come from ICU itself and not from a hand-written table.
    struct Format {
        const char* text;
        std::function<icu::number::LocalizedNumberFormatter(const icu::number::LocalizedNumberFormatter&)>
            icu;
    };
    // ON_ALIGNED groups from 1000 upwards even in cultures such as Spanish, whose own rule leaves
    // four-digit numbers ungrouped. D and F switch grouping off, and D5 pads with zeros, so 3
    // becomes 00003 in en-US.
    const Format formats[] = {
        {"{0:N0}",
         [](const auto& f) {
             return f.grouping(UNUM_GROUPING_ON_ALIGNED).precision(Precision::fixedFraction(0));
         }},
        {"{0:N2}",
         [](const auto& f) {
             return f.grouping(UNUM_GROUPING_ON_ALIGNED).precision(Precision::fixedFraction(2));
         }},
        {"{0:D5}",
         [](const auto& f) {
             return f.grouping(UNUM_GROUPING_OFF).integerWidth(IntegerWidth::zeroFillTo(5));
         }},
        {"{0:F0}",
         [](const auto& f) { return f.grouping(UNUM_GROUPING_OFF).precision(Precision::fixedFraction(0)); }},
        {"{0}",
         [](const auto& f) { return f.grouping(UNUM_GROUPING_OFF).precision(Precision::unlimited()); }},
    };
    // The values sit around the points where a digit-by-digit path could go wrong: zero, a sign,
    // the step from 999 to 1000, and a number beyond 32 bits.
    const std::int64_t values[] = {0,     3,      -3,      999,       1000,        -1000,
                                   12345, 123456, 1234567, -98765432, 4000000000LL};
    // The cultures differ in more than the separator: hi-IN groups by two digits after the first
    // three, so 1234567 is 12,34,567, and ar-EG and fa-IR use digits of their own.
    for (const char* culture : {"en-US", "de-DE", "fr-FR", "es-ES", "hi-IN", "ar-EG", "de-CH", "fa-IR"}) {
        CultureScope scope(culture);
        const icu::Locale locale(culture);
        for (const Format& format : formats) {
            // Built once per culture and format, then reused for both rounds, since the settings
            // do not depend on the value.
            const auto icu = format.icu(NumberFormatter::withLocale(locale).roundingMode(UNUM_ROUND_HALFUP));
            for (const int round : {0, 1}) { // a first use, then the formatter from the cache
                for (const std::int64_t v : values) {
                    // Reset for each value, because ICU calls do nothing once the status holds an
                    // error, and one failure would spoil the values after it.
                    UErrorCode status = U_ZERO_ERROR;
                    std::string expected;
                    icu.formatInt(v, status).toString(status).toUTF8String(expected);
                    // Stops before the comparison if ICU failed, as the expected text would then
                    // mean nothing.
                    ASSERT_TRUE(U_SUCCESS(status));
                    EXPECT_EQ(Culture::Format(format.text, v), expected)
                        << culture << " " << format.text << " " << v << " round " << round;
                }
            }
        }
    }
}
