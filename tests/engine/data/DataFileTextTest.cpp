// The shared data-file reader: every fault of the JSON itself becomes one message naming the file and,
// where it can, the place; nothing the JSON library raises escapes.

#include "engine/data/DataFileText.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Engine::DataFileText::ParseDocument;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The text in what serves twice: as the printed form of the case and, with other characters
// replaced, as its test name.
struct Case {
    const char* what;
    std::string text;
    bool usable; // whether a document comes back
    std::vector<std::string> errors;
};
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.what;
}

class ParseDocumentTest : public ::testing::TestWithParam<Case> {};

// Checks the document and the messages separately, because an error does not imply a missing
// document: a repeated key is reported, yet the document still comes back.
TEST_P(ParseDocumentTest, FaultsBecomeOneMessageEach) {
    std::vector<std::string> errors;
    const auto doc = ParseDocument(GetParam().text, "f.json", errors);
    EXPECT_EQ(doc.has_value(), GetParam().usable);
    EXPECT_EQ(errors, GetParam().errors);
}

// Builds arrays inside each other, so a depth of 2 gives [[]].
std::string Nested(int depth) {
    return std::string(static_cast<std::size_t>(depth), '[') +
           std::string(static_cast<std::size_t>(depth), ']');
}

// Places are written as a path from the top, with array indexes from zero: levels[1].blockCount is
// in the second level. A repeated key is named with the object that holds it, and at the top level
// the place is left out. Numbers too large for a double and nesting past the bound yield no
// document. The depth bound is inclusive, so 64 arrays pass and 65 fail.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseDocumentTest,
    ::testing::Values(
        Case{"sound", R"({"a": [1, {"b": 2}], "c": "x"})", true, {}},
        Case{"number beyond a double",
             R"({"levels": [{"name": "a"}, {"blockCount": 1e999, "rows": ["S#"]}]})",
             false,
             {"f.json: not valid JSON: number overflow parsing '1e999' at levels[1].blockCount"}},
        Case{"negative number beyond a double",
             R"({"pieces": [], "x": -1e400})",
             false,
             {"f.json: not valid JSON: number overflow parsing '-1e400' at x"}},
        Case{"number beyond a double in an array",
             R"({"a": [1, 2, 1e400]})",
             false,
             {"f.json: not valid JSON: number overflow parsing '1e400' at a[2]"}},
        Case{"key given twice",
             R"({"levels": [{"name": "a", "rows": [], "name": "b"}]})",
             true,
             {"f.json: key \"name\" is given twice in levels[0], expected each key once"}},
        Case{"top key given twice",
             R"({"levels": [], "levels": []})",
             true,
             {"f.json: key \"levels\" is given twice, expected each key once"}},
        Case{"same key in different objects is fine", R"({"a": {"k": 1}, "b": {"k": 2}, "k": 3})", true, {}},
        Case{"nesting at the bound", Nested(64), true, {}},
        Case{"nesting beyond the bound",
             Nested(65),
             false,
             {"f.json: not valid JSON: nested deeper than 64 arrays and objects at "
              "[0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0]["
              "0]"
              "[0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0]["
              "0]"}}),
    [](const auto& info) {
        // GoogleTest accepts just letters, digits and underscores in these names, so "key given
        // twice" becomes key_given_twice. Two descriptions that differ in punctuation alone would
        // collide.
        std::string name;
        for (const char c : std::string(info.param.what))
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

TEST(ParseDocumentTest, SyntaxFaultKeepsTheParsersLineAndColumn) {
    std::vector<std::string> errors;
    EXPECT_FALSE(ParseDocument("{\"a\": [1,\n 2,, 3]}", "f.json", errors));
    // A fatal check, since the next one reads the first message.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0],
                ::testing::StartsWith("f.json: not valid JSON: parse error at line 2, column 4: syntax "
                                      "error while parsing value"));
}

TEST(ReadEntryTest, ALibraryFaultInsideAnEntryBecomesItsMessage) {
    std::vector<std::string> errors;
    const std::string file = "f.json";
    Engine::DataFileText::EntryChecker check(file, "piece", 2, errors);
    const nlohmann::json value = 7;
    // Calling at with a key on a number makes the JSON library throw. ReadEntry turns that into a
    // message naming the file and entry, and returns a zero int.
    const int read = Engine::DataFileText::ReadEntry(check, [&] { return value.at("x").get<int>(); });
    EXPECT_EQ(read, 0);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], ::testing::StartsWith("f.json: piece 2: cannot be read: "));
}

TEST(CheckTextLengthTest, CountsCharactersNotBytes) {
    std::vector<std::string> errors;
    const std::string file = "f.json";
    Engine::DataFileText::EntryChecker check(file, "mode", 1, errors);
    // Six bytes but three characters, so this passes at a limit of 3, which also shows that the
    // limit itself is allowed.
    EXPECT_TRUE(Engine::DataFileText::CheckTextLength("\xC3\xA9\xC3\xA9\xC3\xA9", "name", 3, check)); // "ééé"
    EXPECT_THAT(errors, IsEmpty());
    EXPECT_FALSE(Engine::DataFileText::CheckTextLength(std::string(100000, 'a'), "name", 64, check));
    ASSERT_EQ(errors.size(), 1u);
    // The message gives the length and not the text, so an overlong value does not flood the log.
    EXPECT_EQ(errors[0], "f.json: mode 1: \"name\" is 100000 characters long, at most 64 allowed");
}

} // namespace
