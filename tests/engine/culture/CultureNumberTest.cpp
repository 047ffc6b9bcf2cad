// Numbers read in the current culture, and prepared formats that must write what Format writes.

#include "CultureScope.h"

#include "engine/culture/CachedFormat.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <optional>

using namespace Engine;
using CultureTest::CultureScope;

namespace {

// Outer spaces are allowed, but the number must use up the rest of the text, so "1.5kg" and "1 2"
// give no value. The same comma groups digits in en-US and marks decimals in de-DE.
TEST(CultureNumber, ParsesTheCulturesOwnNotation) {
    struct Case {
        const char* culture;
        const char* text;
        std::optional<double> value;
    };
    for (const Case& c :
         {Case{"en-US", "1.5", 1.5}, Case{"en-US", " -2.25 ", -2.25}, Case{"en-US", "1,234.5", 1234.5},
          Case{"en-US", "1E3", 1000.0}, Case{"de-DE", "1,5", 1.5}, Case{"de-DE", "1.234,5", 1234.5},
          Case{"en-US", "", std::nullopt}, Case{"en-US", "abc", std::nullopt},
          Case{"en-US", "1.5kg", std::nullopt}, Case{"en-US", "1 2", std::nullopt},
          Case{"de-DE", "1,5,5", std::nullopt}}) {
        CultureScope culture(c.culture);
        // Compares optionals, so a rejected text must equal nullopt. The expected numbers are
        // exact in binary and need no tolerance.
        EXPECT_EQ(Culture::ParseNumber(c.text), c.value) << c.culture << " '" << c.text << "'";
    }
}

TEST(CachedFormat, WritesExactlyWhatFormatWrites) {
    // INT_MIN is included because its magnitude does not fit in an int, which breaks code that
    // simply negates the value.
    const std::int32_t values[] = {0, 5, -5, 59, 1000, -1234, 999999, 1234567, INT_MAX, INT_MIN};
    for (const char* culture : {"en-US", "de-DE", "fr-FR", "de-CH", "en-IN", "ja-JP", "ar-EG"}) {
        CultureScope scope(culture);
        for (const char* format : {"{0:C0}", "{0:N0} Bonus", "Bonus {0:D2}:{0:D2}", "Debt {0:C0}", "{0}",
                                   "{{{0:F0}}}", "{0,6:N0}"}) {
            // One prepared format and one output string serve all values, so leftovers from a
            // longer earlier number would show.
            CachedFormat cached(format);
            std::string out;
            for (const std::int32_t v : values) {
                cached.Write(out, v);
                EXPECT_EQ(out, Culture::Format(format, v)) << culture << " " << format << " " << v;
            }
        }
    }
}

TEST(CachedFormat, LearnsPlainCulturesAndFollowsACultureChange) {
    // Created before either culture is set, so the format cannot rely on the culture current at
    // its construction.
    CachedFormat money("{0:C0}");
    std::string out;
    {
        CultureScope scope("en-US");
        EXPECT_TRUE(money.Fast());
        money.Write(out, 1234);
        EXPECT_EQ(out, "$1,234");
    }
    CultureScope scope("de-DE");
    // Nothing tells the format that the culture changed; Write has to notice it and replace the
    // dollar layout it used before.
    money.Write(out, 1234);
    EXPECT_EQ(out, Culture::Format("{0:C0}", 1234));
    EXPECT_TRUE(money.Fast());
    CachedFormat aligned("{0,6:N0}");
    EXPECT_FALSE(aligned.Fast()); // alignments go through the culture service
}

} // namespace
