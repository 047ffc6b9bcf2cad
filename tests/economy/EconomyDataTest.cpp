// The bank and item data files: the shipped ones load, and each fault gets one message.

#include "economy/EconomyData.h"
#include "economy/ThemeCatalog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Tolvane;

namespace {

TEST(EconomyData, ShippedFilesLoadWithAFreeDefaultOfEachSlot) {
    // The directory macro has to expand to a string literal, since it's joined with the file name
    // at compile time.
    BankData bank = LoadBankData(TOLVANE_DATA_DIR "/bank.json");
    EXPECT_EQ(bank.errors, std::vector<std::string>{});
    EXPECT_FALSE(bank.lenders.empty());
    EXPECT_GT(bank.payouts.pathLevel, 0);
    EXPECT_GT(bank.bonus.amount, 0);

    ItemCatalog items = LoadItemCatalog(TOLVANE_DATA_DIR "/items.json");
    // An assertion rather than an expectation, because the checks below make sense only for a
    // catalogue that loaded without errors. Comparing with an empty list makes a failure print the
    // messages themselves.
    ASSERT_EQ(items.errors, std::vector<std::string>{});
    for (const char* slot : {kThemeCategory, kMusicCategory}) {
        // Each slot needs exactly one free item to serve as its default, and at least one that
        // costs something.
        int free = 0, priced = 0;
        for (const VirtualItem* item : items.ItemList()) {
            if (item->category != slot)
                continue;
            EXPECT_TRUE(item->equipable) << item->assetName;
            (item->cost == 0 ? free : priced) += 1;
            // Equipping relies on more than the common fields: a music item must have been built
            // as MusicMetadata, which carries the track, and a theme's properties must parse as a
            // theme.
            if (item->category == kMusicCategory)
                EXPECT_NE(dynamic_cast<const MusicMetadata*>(item), nullptr) << item->assetName;
            else
                EXPECT_TRUE(ReadTheme(*item).has_value()) << item->assetName;
        }
        EXPECT_EQ(free, 1) << slot;
        EXPECT_GE(priced, 1) << slot;
    }
}

TEST(EconomyData, PayoutForABlockGameGrowsWithTheScore) {
    // A block game pays the base of 10 plus one coin for each full 50 points: 149 / 50 is 2, which
    // gives 12. A blockPointsPerCoin of 0 turns the score part off instead of dividing by zero.
    CoinPayouts p{25, 10, 50};
    EXPECT_EQ(p.ForBlockGame(0), 10);
    EXPECT_EQ(p.ForBlockGame(149), 12);
    p.blockPointsPerCoin = 0;
    EXPECT_EQ(p.ForBlockGame(1000), 10);
}

// Valid sections to go before the lenders, so that any error in a case comes from its lender
// entries. The text ends in a comma and is not JSON by itself.
const char* kSection = R"("payouts": {"pathLevel": 1, "blockGame": 1, "blockPointsPerCoin": 0},
                          "bonus": {"amount": 5, "periodSeconds": 60}, )";

// Wraps lender entries, already joined by commas, into a whole bank file.
std::string Lenders(const std::string& entries) {
    return std::string("{") + kSection + "\"lenders\": [" + entries + "]}";
}

// `count` times the character `c` (one or more bytes of UTF-8).
std::string Repeat(const char* c, std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i)
        text += c;
    return text;
}

// Longest texts the screens take: a name (64 characters) and a description (400).
const std::string kLongestName = Repeat("\xc3\xa9", 64);
// The repeated character takes two bytes in UTF-8, so this text is 800 bytes long and the name
// above 128. Both must be accepted, which shows that the limits count characters and not bytes.
const std::string kLongestDescription = Repeat("\xc3\xa9", 400);

// A lender without faults. Listing it twice leaves the duplicate name as the one thing to report.
const char* kShop =
    R"({"displayName": "Shop", "rate": 0.1, "term": 3, "minLoanAmount": 10, "maxLoanAmount": 100})";

// One input and the exact messages it must give, in order. An empty list means the text has to be
// accepted.
struct FaultCase {
    std::string text;
    std::vector<std::string> errors;
};

TEST(EconomyData, LenderFaults) {
    // Broken JSON, including a number too large to represent, gives a single message. Otherwise
    // checking goes on after a fault: lender "A" with an unknown key, rate -1, term 0 and a
    // minimum above its maximum gets four messages. A name that is itself invalid is left out, so
    // such a lender is identified by its number alone, counted from 1. The last case shows that
    // payouts and bonus are checked separately and that an empty lender list is accepted.
    const std::vector<FaultCase> cases = {
        {"not json",
         {"bank.json: not valid JSON: parse error at line 1, column 2: syntax error while parsing value - "
          "invalid "
          "literal; last read: 'no'"}},
        {Lenders(std::string(kShop) + "," + kShop),
         {"bank.json: lender 2 \"Shop\": duplicate displayName, lender 1 \"Shop\" has it already"}},
        {Lenders(
             R"({"displayName": "A", "rate": 1e999, "term": 3, "minLoanAmount": 10, "maxLoanAmount": 100})"),
         {"bank.json: not valid JSON: number overflow parsing '1e999' at lenders[0].rate"}},
        {Lenders(R"({"displayName": "", "rate": 0.1, "term": 3, "minLoanAmount": 10, "maxLoanAmount": 100})"),
         {"bank.json: lender 1: \"displayName\" must be a non-empty string"}},
        {Lenders(
             R"({"displayName": "A", "rate": -1, "term": 0, "minLoanAmount": 10, "maxLoanAmount": 5, "fee": 1})"),
         {"bank.json: lender 1 \"A\": unknown key \"fee\", expected \"displayName\", \"description\", "
          "\"rate\", "
          "\"term\", \"minLoanAmount\" and \"maxLoanAmount\"",
          "bank.json: lender 1 \"A\": \"rate\" must be a number from 0 to 10 (interest per day, 0.1 = 10 %)",
          "bank.json: lender 1 \"A\": \"term\" is 0, at least 1 expected",
          "bank.json: lender 1 \"A\": \"minLoanAmount\" 10 is above \"maxLoanAmount\" 5"}},
        {Lenders(R"({"displayName": ")" + kLongestName + R"(", "description": ")" + kLongestDescription +
                 R"(", "rate": 0.1, "term": 3, "minLoanAmount": 10, "maxLoanAmount": 100})"),
         {}},
        {Lenders(R"({"displayName": ")" + kLongestName +
                 R"(W", "rate": 0.1, "term": 3, "minLoanAmount": 10, "maxLoanAmount": 100})"),
         {"bank.json: lender 1: \"displayName\" is 65 characters long, at most 64 allowed"}},
        {Lenders(R"({"displayName": "A", "description": ")" + kLongestDescription +
                 R"(W", "rate": 0.1, "term": 3, "minLoanAmount": 10, "maxLoanAmount": 100})"),
         {"bank.json: lender 1 \"A\": \"description\" is 401 characters long, at most 400 allowed"}},
        {R"({"bonus": {"amount": 5, "periodSeconds": 0}, "lenders": []})",
         {"bank.json: \"payouts\" must be an object with \"pathLevel\", \"blockGame\" and "
          "\"blockPointsPerCoin\"",
          "bank.json: bonus: \"periodSeconds\" must be at least 1"}},
    };
    // The parser takes the file name only as a label for its messages; nothing is read from disk
    // here. The input is added to a failure to show which case it was.
    for (const FaultCase& c : cases)
        EXPECT_EQ(ParseBankData(c.text, "bank.json").errors, c.errors) << c.text;
}

// Wraps item entries, already joined by commas, into a whole item file.
std::string Items(const std::string& entries) {
    return "{\"items\": [" + entries + "]}";
}

// A music item without faults, used twice to produce a duplicate name.
const char* kTune =
    R"({"name": "tune", "kind": "music", "track": "menu", "displayName": "Tune", "category": "music",
                        "cost": 0, "rank": 1, "equipable": true})";

TEST(EconomyData, ItemFaults) {
    // Item "x" collects four messages in one pass. Its "track" counts as unknown because that key
    // belongs to items of kind "music", while "song" fails the other way round: its category is
    // music but it has no such kind. Theme colours must be hexadecimal text, so "blue" is refused
    // while "#000000" beside it passes. Property values must be text even when they look like
    // numbers. Adding one letter to a text of the greatest allowed length gives the 65 and 401 in
    // the messages.
    const std::vector<FaultCase> cases = {
        {Items(std::string(kTune) + "," + kTune),
         {"items.json: item 2 \"tune\": duplicate name, item 1 \"tune\" has it already"}},
        {Items(
             R"({"name": "x", "displayName": "X", "category": "misc", "cost": -1, "rank": 1.5, "equipable": 1,
                   "track": "menu"})"),
         {"items.json: item 1 \"x\": unknown key \"track\", expected \"name\", \"kind\", \"displayName\", "
          "\"description\", \"category\", \"cost\", \"rank\", \"equipable\", \"maxInventory\" and "
          "\"properties\" "
          "(\"track\" only with \"kind\": \"music\")",
          "items.json: item 1 \"x\": \"cost\" is -1, at least 0 expected",
          "items.json: item 1 \"x\": \"rank\" must be a whole number",
          "items.json: item 1 \"x\": \"equipable\" must be true or false"}},
        {Items(R"({"name": "song", "displayName": "Song", "category": "music", "cost": 0, "rank": 1,
                   "equipable": true})"),
         {"items.json: item 1 \"song\": an item of the category \"music\" needs \"kind\": \"music\" and a "
          "\"track\""}},
        {Items(
             R"({"name": "t", "displayName": "T", "category": "theme", "cost": 0, "rank": 1, "equipable": true,
                   "properties": [{"name": "background", "value": "#000000"}, {"name": "cell", "value": "blue"}]})"),
         {"items.json: item 1 \"t\": theme property \"cell\" is \"blue\", expected \"#rrggbb\" or "
          "\"#rrggbbaa\""}},
        {Items(
             R"({"name": "p", "displayName": "P", "category": "misc", "cost": 0, "rank": 1, "equipable": false,
                   "properties": [{"name": "speed", "value": 3}]})"),
         {"items.json: item 1 \"p\": properties[0] must be {\"name\": \"...\", \"value\": \"...\"} with a "
          "non-empty "
          "name and a text value"}},
        {Items(R"({"name": ")" + kLongestName + R"(", "displayName": ")" + kLongestName +
               R"(", "description": ")" + kLongestDescription +
               R"(", "category": "misc", "cost": 0, "rank": 1, "equipable": false})"),
         {}},
        {Items(R"({"name": "x", "displayName": ")" + kLongestName + R"(W", "description": ")" +
               kLongestDescription + R"(W", "category": "misc", "cost": 0, "rank": 1, "equipable": false})"),
         {"items.json: item 1 \"x\": \"displayName\" is 65 characters long, at most 64 allowed",
          "items.json: item 1 \"x\": \"description\" is 401 characters long, at most 400 allowed"}},
        {Items(R"({"name": ")" + kLongestName +
               R"(W", "displayName": "X", "category": "misc", "cost": 0, "rank": 1, "equipable": false})"),
         {"items.json: item 1: \"name\" is 65 characters long, at most 64 allowed"}},
        {R"({"things": []})",
         {"items.json: unknown key \"things\", expected only \"items\"",
          "items.json: expected an object with an \"items\" array"}},
    };
    for (const FaultCase& c : cases)
        EXPECT_EQ(ParseItemCatalog(c.text, "items.json").errors, c.errors) << c.text;
    // A file that can't be opened is reported through the same error list as a faulty one, with
    // the full path as its label, so callers have one place to look.
    EXPECT_EQ(
        LoadItemCatalog("/nonexistent/items.json").errors,
        std::vector<std::string>{"/nonexistent/items.json: cannot read the file: No such file or directory"});
}

} // namespace
