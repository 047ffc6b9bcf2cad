// Escaping a text so it can stand as a query value of a link.

#include "engine/app/Application.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

// The input is a std::string because one case contains a zero byte, which would end a C string
// early. The escaped form has none, as it turns into %00.
struct EscapeCase {
    std::string text;
    const char* escaped;
};

class EscapeURL : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(EscapeURL, PercentEncodesAllButUnreservedCharacters) {
    EXPECT_EQ(Application::EscapeURL(GetParam().text), GetParam().escaped);
}

// Non-ASCII text is escaped byte by byte in UTF-8, so ü takes two escapes and € three. The length
// of 7 is given because the literal contains a zero byte.
INSTANTIATE_TEST_SUITE_P(
    Cases, EscapeURL,
    ::testing::Values(
        EscapeCase{"", ""}, EscapeCase{"AZaz09-._~", "AZaz09-._~"},
        EscapeCase{"Tolvane & Co", "Tolvane%20%26%20Co"}, EscapeCase{"a=b+c", "a%3Db%2Bc"},
        EscapeCase{":/?#[]@!$'()*,;%", "%3A%2F%3F%23%5B%5D%40%21%24%27%28%29%2A%2C%3B%25"},
        EscapeCase{"\"<>\\^`{|}", "%22%3C%3E%5C%5E%60%7B%7C%7D"},
        EscapeCase{"Münze €", "M%C3%BCnze%20%E2%82%AC"},
        EscapeCase{std::string("a\0b\n\t\x7F\xFF", 7), "a%00b%0A%09%7F%FF"},
        EscapeCase{
            "Download Tolvane Today!\nhttps://play.google.com/store/apps/details?id=com.tolvane.game",
            "Download%20Tolvane%20Today%21%0Ahttps%3A%2F%2Fplay.google.com%2Fstore%2Fapps%2Fdetails%3Fid%"
            "3Dcom.tolvane.game"}));

TEST(EscapeURLText, EscapedTextHoldsNothingThatEndsAQueryValue) {
    std::string every;
    for (int c = 0; c < 256; ++c)
        every += static_cast<char>(c);
    const std::string escaped = Application::EscapeURL(every);
    // Letters, digits and -._~ give 26 + 26 + 10 + 4 = 66, which leaves 256 - 66 = 190 bytes to
    // escape, 636 characters in total.
    EXPECT_EQ(escaped.size(), 66u + 190u * 3u); // 66 unreserved characters stay, the rest take three
    EXPECT_EQ(escaped.find_first_of("&=#+ ?/"), std::string::npos);
}

} // namespace
