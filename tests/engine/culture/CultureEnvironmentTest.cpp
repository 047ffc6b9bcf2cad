// The current culture from LC_ALL and LANG.

#include "CultureScope.h"
#include "tests/support/EnvScope.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

using namespace Engine;
using CultureTest::CultureScope;

namespace {

using TestSupport::EnvScope;

struct EnvCase {
    const char* lcAll;
    const char* lang;
    const char* culture;
};

class CultureEnvironment : public ::testing::TestWithParam<EnvCase> {};

// Every case here must resolve without a log entry, including those that fall back to en-US
// because no language is named.
TEST_P(CultureEnvironment, NamesTheCulture) {
    EnvScope all("LC_ALL", GetParam().lcAll);
    EnvScope lang("LANG", GetParam().lang);
    LogCapture log;
    EXPECT_EQ(Culture::FromEnvironment(), GetParam().culture);
    EXPECT_TRUE(log.Entries().empty());
}

// A non-empty LC_ALL wins over LANG, even when it is just C, while a null or empty one lets LANG
// decide. The encoding and the modifier are dropped, so de_AT.ISO-8859-1@euro gives de-AT.
INSTANTIATE_TEST_SUITE_P(
    Cases, CultureEnvironment,
    ::testing::Values(EnvCase{"de_DE.UTF-8", "en_US.UTF-8", "de-DE"},
                      EnvCase{nullptr, "de_DE.UTF-8", "de-DE"}, EnvCase{"", "fr_FR.UTF-8", "fr-FR"},
                      EnvCase{nullptr, "de_AT.ISO-8859-1@euro", "de-AT"}, EnvCase{nullptr, "en_GB", "en-GB"},
                      EnvCase{"C", "de_DE.UTF-8", "en-US"}, EnvCase{nullptr, "POSIX", "en-US"},
                      EnvCase{nullptr, "C.UTF-8", "en-US"}, EnvCase{nullptr, "", "en-US"},
                      EnvCase{nullptr, nullptr, "en-US"}));

TEST(CultureEnvironment, UseEnvironmentSetsTheCurrentCulture) {
    // Starts from a culture other than the expected one, so the check on de-DE proves a change,
    // and undoes that change at the end.
    CultureScope restore("en-US");
    EnvScope all("LC_ALL", nullptr);
    EnvScope lang("LANG", "de_DE.UTF-8");
    Culture::UseEnvironment();
    EXPECT_EQ(Culture::Current(), "de-DE");
    EXPECT_EQ(Culture::Format("{0:N0}", 1234), "1.234");
}

TEST(CultureEnvironment, AnUnknownNameFallsBackToEnUs) {
    EnvScope all("LC_ALL", "not a locale!");
    LogCapture log;
    EXPECT_EQ(Culture::FromEnvironment(), "en-US");
    EXPECT_EQ(log.Texts(),
              std::vector<std::string>{
                  "Culture: the environment names the unknown culture 'not a locale!'; using en-US"});
}

TEST(Culture, SetCurrentTakesTagsAndPosixNames) {
    CultureScope restore("en-US");
    EXPECT_TRUE(Culture::SetCurrent("de_DE.UTF-8"));
    EXPECT_EQ(Culture::Current(), "de-DE");
    // Capturing starts after the successful call, so the one expected text belongs to the refused
    // name.
    LogCapture log;
    // The literal is split to keep the two question marks apart. In the message below they would
    // otherwise meet an apostrophe and form a trigraph for ^.
    EXPECT_FALSE(Culture::SetCurrent("?"
                                     "?"));
    EXPECT_EQ(Culture::Current(), "de-DE");
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"Culture: '?"
                                                    "?' names no culture; keeping de-DE"});
}

} // namespace
