/*
 * Turns two JSON texts into checked records, collecting faults instead of stopping at the first
 * one. Each loader reads its file and hands the text to its parser, which checks the top level and
 * then passes the array entries one by one to ReadLender or ReadItem. An entry joins the result
 * only if its own checker holds no fault, so a result can contain good entries and errors side by
 * side. A map of names, shared by the entries of one file, catches duplicates. Callers have to
 * test Ok before they treat the data as complete.
 */
#include "economy/EconomyData.h"

#include "economy/ThemeCatalog.h"
#include "engine/data/DataFileText.h"
#include "scores/Int32Saturation.h"

#include <nlohmann/json.hpp>

#include <climits>
#include <cmath>
#include <map>

namespace Tolvane {

namespace {

using Json = nlohmann::json;
using Engine::DataFileText::CheckKeys;
using Engine::DataFileText::CheckTextLength;
using Engine::DataFileText::EntryChecker;
using Engine::DataFileText::Quote;
using Engine::DataFileText::ReadInt;
using Engine::DataFileText::ReadString;

// Reads a required (or, with a fallback, optional) whole number of at least `least`.
bool ReadWhole(const Json& entry, const char* key, int least, int& out, EntryChecker& check,
               bool required = true) {
    const auto found = entry.find(key);
    if (found == entry.end()) {
        if (required)
            check.Fault(std::string("missing \"") + key + "\"");
        // An absent optional key counts as success and leaves `out` alone, so the value preset by
        // the caller stands.
        return !required;
    }
    int value = 0;
    if (!ReadInt(*found, value)) {
        check.Fault(std::string("\"") + key + "\" must be a whole number");
        return false;
    }
    if (value < least) {
        check.Fault(std::string("\"") + key + "\" is " + std::to_string(value) + ", at least " +
                    std::to_string(least) + " expected");
        return false;
    }
    // `out` is written only after both checks, so a rejected number does not reach the record.
    out = value;
    return true;
}

// A text the screens show: a required one must not be empty, and none may be longer than `most`
// characters (a name fits a button or a list row, a description a few lines of a panel).
bool ReadDisplayText(const Json& entry, const char* key, bool required, std::size_t most, std::string& out,
                     EntryChecker& check) {
    // The text goes into a local first, so `out` keeps its old value when either check fails.
    // `required` is passed twice because it also decides whether an empty text is a fault.
    std::string text;
    if (!ReadString(entry, key, required, required, text, check) || !CheckTextLength(text, key, most, check))
        return false;
    out = std::move(text);
    return true;
}

// The file's own faults name only the file.
bool ParseDocument(std::string_view text, const std::string& fileName, Json& doc,
                   std::vector<std::string>& errors, const char* expected) {
    // Every fault of the JSON itself (numbers beyond a double, keys given twice...) is one message.
    auto parsed = Engine::DataFileText::ParseDocument(text, fileName, errors);
    if (!parsed)
        return false;
    doc = std::move(*parsed);
    if (!doc.is_object()) {
        errors.push_back(fileName + ": expected " + expected);
        return false;
    }
    return true;
}

// The 1-based number of the entry that first used a name, kept for the duplicate message.
struct Earlier {
    int number;
};

// Reads one lender and carries on after a fault, so that a single run reports the faults of
// several fields. Only an entry that is not an object ends it early, since it has no fields to
// look up.
void ReadLender(const Json& entry, int number, const std::string& fileName, BankData& data,
                std::map<std::string, Earlier, std::less<>>& names) {
    EntryChecker check(fileName, "lender", number, data.errors);
    if (!entry.is_object()) {
        check.Fault("expected an object with \"displayName\", \"rate\", \"term\", \"minLoanAmount\" and "
                    "\"maxLoanAmount\"");
        return;
    }
    Lender lender;
    if (ReadDisplayText(entry, "displayName", true, Engine::DataFileText::kMaxNameLength, lender.displayName,
                        check)) {
        // The name is read before the other fields so that their fault messages can carry it.
        check.SetName(lender.displayName);
        // The name keys the loan in the store: two lenders of one name would share a loan.
        const auto earlier = names.find(lender.displayName);
        // The first holder stays in the map: if lenders 1, 3 and 5 share a name, the messages for
        // 3 and 5 both point to lender 1. A name is registered even when its entry fails a later
        // check.
        if (earlier != names.end())
            check.Fault("duplicate displayName, lender " + std::to_string(earlier->second.number) + " " +
                        Quote(lender.displayName) + " has it already");
        else
            names.emplace(lender.displayName, Earlier{number});
    }
    CheckKeys(entry, {"displayName", "description", "rate", "term", "minLoanAmount", "maxLoanAmount"},
              "\"displayName\", \"description\", \"rate\", \"term\", \"minLoanAmount\" and \"maxLoanAmount\"",
              check);
    ReadDisplayText(entry, "description", false, Engine::DataFileText::kMaxDescriptionLength,
                    lender.description, check);
    const auto rate = entry.find("rate");
    // The order of the tests matters: get<double>() throws on a value that is not a number, so
    // is_number() has to come first.
    if (rate == entry.end())
        check.Fault("missing \"rate\"");
    else if (!rate->is_number() || !std::isfinite(rate->get<double>()) || rate->get<double>() < 0.0 ||
             rate->get<double>() > 10.0)
        check.Fault("\"rate\" must be a number from 0 to 10 (interest per day, 0.1 = 10 %)");
    else
        lender.rate = rate->get<float>();
    ReadWhole(entry, "term", 1, lender.term, check);
    // Both limits are read before they are compared, so each faulty one gets its own message. The
    // comparison needs both, because a failed read leaves the preset 0: a minimum of 500 beside an
    // unreadable maximum would otherwise be reported as above 0.
    const bool haveMin = ReadWhole(entry, "minLoanAmount", 1, lender.minLoanAmount, check);
    const bool haveMax = ReadWhole(entry, "maxLoanAmount", 1, lender.maxLoanAmount, check);
    if (haveMin && haveMax && lender.minLoanAmount > lender.maxLoanAmount)
        check.Fault("\"minLoanAmount\" " + std::to_string(lender.minLoanAmount) +
                    " is above \"maxLoanAmount\" " + std::to_string(lender.maxLoanAmount));
    if (!check.Faulty())
        data.lenders.push_back(std::move(lender));
}

} // namespace

// The division drops a started coin: base 10, score 250 and 100 points per coin give 10 + 2 = 12.
// Testing pointsPerCoin first also prevents a division by zero, and a negative score does not
// reduce the base.
int CoinsForGame(int base, int score, int pointsPerCoin) {
    return pointsPerCoin > 0 && score > 0 ? SaturatingAdd(base, score / pointsPerCoin) : base;
}

int CoinPayouts::ForBlockGame(int score) const {
    return CoinsForGame(blockGame, score, blockPointsPerCoin);
}

// The pointers lead into the deque itself. Appending to a deque does not move its elements, but
// the pointers end with the BankData that holds them, and a copy of it has other addresses.
std::vector<Lender*> BankData::LenderList() {
    std::vector<Lender*> list;
    for (Lender& l : lenders)
        list.push_back(&l);
    return list;
}

// The catalogue keeps ownership. Growth of the vector moves only the owning pointers, so the item
// addresses handed out here stay the same.
std::vector<VirtualItem*> ItemCatalog::ItemList() const {
    std::vector<VirtualItem*> list;
    for (const auto& item : items)
        list.push_back(item.get());
    return list;
}

// Compares the exact text, including case, in catalogue order. Parsed items have unique asset
// names, because ReadItem rejects a repeated one.
VirtualItem* ItemCatalog::Find(std::string_view assetName) const {
    for (const auto& item : items)
        if (item->assetName == assetName)
            return item.get();
    return nullptr;
}

// Checks the three sections independently, so a fault in the payouts does not keep the bonus or
// the lenders from being read. A text that is not a JSON object returns at once with the defaults
// and the error.
BankData ParseBankData(std::string_view text, const std::string& fileName) {
    BankData data;
    Json doc;
    if (!ParseDocument(text, fileName, doc, data.errors,
                       "an object with \"payouts\", \"bonus\" and \"lenders\""))
        return data;
    // A misspelt key is named here as well as missed below: "lender" in place of "lenders" gives
    // one message for the unknown key and one for the missing array.
    for (const auto& item : doc.items())
        if (item.key() != "payouts" && item.key() != "bonus" && item.key() != "lenders")
            data.errors.push_back(fileName + ": unknown key " + Quote(item.key()) +
                                  ", expected only \"payouts\", \"bonus\" and \"lenders\"");

    // Returns a pointer into `doc`, so it must not be used after `doc` is gone. A missing section
    // and one of the wrong type get the same message and null, and the caller then skips the
    // section.
    const auto section = [&](const char* key, const std::string& expected) -> const Json* {
        const auto found = doc.find(key);
        if (found == doc.end() || !found->is_object()) {
            data.errors.push_back(fileName + ": \"" + key + "\" must be an object with " + expected);
            return nullptr;
        }
        return &*found;
    };
    // Section faults read "<file>: payouts: <fault>".
    const auto sectionFault = [&](const char* key) {
        // `key` is captured by value because it is a parameter of the outer lambda, which has
        // returned by the time this one runs. The other two belong to the enclosing function and
        // may be held by reference.
        return [&data, &fileName, key](const std::string& fault) {
            data.errors.push_back(fileName + ": " + key + ": " + fault);
        };
    };
    // Leaves `out` at its default after a fault. The fault function is a parameter because
    // sections have no entry number, which EntryChecker would need.
    const auto readWhole = [](const Json& obj, const char* key, int& out, const auto& fault) {
        const auto found = obj.find(key);
        int value = 0;
        if (found == obj.end())
            fault(std::string("missing \"") + key + "\"");
        else if (!ReadInt(*found, value) || value < 0)
            fault(std::string("\"") + key + "\" must be a whole number of 0 or more");
        else
            out = value;
    };
    if (const Json* payouts = section("payouts", "\"pathLevel\", \"blockGame\" and \"blockPointsPerCoin\"")) {
        const auto fault = sectionFault("payouts");
        for (const auto& item : payouts->items())
            if (item.key() != "pathLevel" && item.key() != "blockGame" && item.key() != "blockPointsPerCoin")
                fault("unknown key " + Quote(item.key()) +
                      ", expected \"pathLevel\", \"blockGame\" and \"blockPointsPerCoin\"");
        readWhole(*payouts, "pathLevel", data.payouts.pathLevel, fault);
        readWhole(*payouts, "blockGame", data.payouts.blockGame, fault);
        readWhole(*payouts, "blockPointsPerCoin", data.payouts.blockPointsPerCoin, fault);
    }
    if (const Json* bonus = section("bonus", "\"amount\" and \"periodSeconds\"")) {
        const auto fault = sectionFault("bonus");
        for (const auto& item : bonus->items())
            if (item.key() != "amount" && item.key() != "periodSeconds")
                fault("unknown key " + Quote(item.key()) + ", expected \"amount\" and \"periodSeconds\"");
        readWhole(*bonus, "amount", data.bonus.amount, fault);
        // Read as an int because the file gives whole seconds, while the setting is a float. A
        // failed read leaves 0.
        int period = 0;
        readWhole(*bonus, "periodSeconds", period, fault);
        // A period of 0 passes readWhole, which allows it for the other fields, and is caught
        // here. The test for the key avoids a second message when it is missing. In both cases the
        // default of 3600 seconds stays.
        if (bonus->contains("periodSeconds") && period < 1)
            fault("\"periodSeconds\" must be at least 1");
        else if (period >= 1)
            data.bonus.periodSeconds = static_cast<float>(period);
    }
    const auto lenders = doc.find("lenders");
    if (lenders == doc.end() || !lenders->is_array()) {
        data.errors.push_back(fileName + ": \"lenders\" must be an array of lenders");
        return data;
    }
    std::map<std::string, Earlier, std::less<>> names;
    int number = 0;
    // The number rises for faulty entries too, so it matches the position in the file.
    for (const auto& entry : *lenders)
        ReadLender(entry, ++number, fileName, data, names);
    return data;
}

namespace {

// Reports each bad property and goes on to the next. One bad property is still enough to keep the
// whole item out of the catalogue, because the fault lands in the item's checker.
void ReadProperties(const Json& entry, VirtualItem& item, EntryChecker& check) {
    const auto found = entry.find("properties");
    if (found == entry.end())
        return;
    if (!found->is_array()) {
        check.Fault("\"properties\" must be an array of {\"name\": ..., \"value\": ...}");
        return;
    }
    for (std::size_t i = 0; i < found->size(); ++i) {
        const Json& p = (*found)[i];
        // This index is 0-based, unlike the item number in the same message.
        const std::string where = "properties[" + std::to_string(i) + "]";
        // Exactly two members, with both names present, leaves no room for an unknown key. The
        // order protects the later tests: operator[] on a const object needs an existing key, and
        // get_ref throws if the value is not a string.
        if (!p.is_object() || p.size() != 2 || !p.contains("name") || !p.contains("value") ||
            !p["name"].is_string() || !p["value"].is_string() ||
            p["name"].get_ref<const std::string&>().empty()) {
            check.Fault(
                where +
                " must be {\"name\": \"...\", \"value\": \"...\"} with a non-empty name and a text value");
            continue;
        }
        item.properties.push_back({p["name"].get<std::string>(), p["value"].get<std::string>()});
    }
}

// Reads one item. The kind comes first because it selects the class to build and the list of
// allowed keys; the rules tied to a category come last because they need the finished fields.
void ReadItem(const Json& entry, int number, const std::string& fileName, ItemCatalog& catalog,
              std::map<std::string, Earlier, std::less<>>& names) {
    EntryChecker check(fileName, "item", number, catalog.errors);
    if (!entry.is_object()) {
        check.Fault("expected an object with \"name\", \"displayName\", \"category\", \"cost\", \"rank\" and "
                    "\"equipable\"");
        return;
    }
    // The preset makes an entry without "kind" a plain item.
    std::string kind = "item";
    ReadString(entry, "kind", false, true, kind, check);
    const bool music = kind == "music";
    if (kind != "item" && kind != "music")
        check.Fault("\"kind\" is " + Quote(kind) + ", expected \"item\" or \"music\"");
    // An unknown kind is built as a plain item just so that its other fields can be checked; the
    // fault already recorded keeps it out of the catalogue.
    std::unique_ptr<VirtualItem> item =
        music ? std::make_unique<MusicMetadata>() : std::make_unique<VirtualItem>();
    // The asset name is shown too, when the coins for the item are short.
    if (ReadDisplayText(entry, "name", true, Engine::DataFileText::kMaxNameLength, item->assetName, check)) {
        check.SetName(item->assetName);
        // The asset name keys what the player owns: two items of one name would share it.
        const auto earlier = names.find(item->assetName);
        if (earlier != names.end())
            check.Fault("duplicate name, item " + std::to_string(earlier->second.number) + " " +
                        Quote(item->assetName) + " has it already");
        else
            names.emplace(item->assetName, Earlier{number});
    }
    if (music)
        CheckKeys(entry,
                  {"name", "kind", "displayName", "description", "category", "cost", "rank", "equipable",
                   "maxInventory", "properties", "track"},
                  "\"name\", \"kind\", \"displayName\", \"description\", \"category\", \"cost\", \"rank\", "
                  "\"equipable\", \"maxInventory\", \"properties\" and \"track\"",
                  check);
    else
        CheckKeys(
            entry,
            {"name", "kind", "displayName", "description", "category", "cost", "rank", "equipable",
             "maxInventory", "properties"},
            "\"name\", \"kind\", \"displayName\", \"description\", \"category\", \"cost\", \"rank\", "
            "\"equipable\", \"maxInventory\" and \"properties\" (\"track\" only with \"kind\": \"music\")",
            check);
    ReadDisplayText(entry, "displayName", true, Engine::DataFileText::kMaxNameLength, item->displayName,
                    check);
    ReadDisplayText(entry, "description", false, Engine::DataFileText::kMaxDescriptionLength,
                    item->description, check);
    ReadString(entry, "category", true, true, item->category, check);
    ReadWhole(entry, "cost", 0, item->cost, check);
    ReadWhole(entry, "rank", 0, item->rank, check);
    // Preset for the optional read below: an item without the key gets 1, while an explicit 0 is
    // accepted.
    item->maxInventory = 1;
    ReadWhole(entry, "maxInventory", 0, item->maxInventory, check, false);
    const auto equipable = entry.find("equipable");
    if (equipable == entry.end())
        check.Fault("missing \"equipable\"");
    else if (!equipable->is_boolean())
        check.Fault("\"equipable\" must be true or false");
    else
        item->equipable = equipable->get<bool>();
    ReadProperties(entry, *item, check);
    // The cast is valid because the same flag chose MusicMetadata above.
    if (music)
        ReadString(entry, "track", true, true, static_cast<MusicMetadata&>(*item).track, check);
    // Runs only on an item without faults so far, so that a field already reported does not cause
    // a second message about the theme. The result is merely tested, which brings theme faults out
    // at load time.
    if (!check.Faulty() && item->category == kThemeCategory) {
        std::string fault;
        if (!ReadTheme(*item, &fault))
            check.Fault(fault);
    }
    // The rule works in one direction: the category "music" demands the kind "music", but an item
    // of that kind may have another category.
    if (!check.Faulty() && item->category == kMusicCategory && !music)
        check.Fault("an item of the category \"music\" needs \"kind\": \"music\" and a \"track\"");
    if (!check.Faulty())
        catalog.items.push_back(std::move(item));
}

} // namespace

// An unknown top-level key is reported and the items are still read. Without an "items" array
// there is nothing to go through, so the catalogue comes back empty with its error.
ItemCatalog ParseItemCatalog(std::string_view text, const std::string& fileName) {
    ItemCatalog catalog;
    Json doc;
    if (!ParseDocument(text, fileName, doc, catalog.errors, "an object with an \"items\" array"))
        return catalog;
    for (const auto& item : doc.items())
        if (item.key() != "items")
            catalog.errors.push_back(fileName + ": unknown key " + Quote(item.key()) +
                                     ", expected only \"items\"");
    const auto items = doc.find("items");
    if (items == doc.end() || !items->is_array()) {
        catalog.errors.push_back(fileName + ": expected an object with an \"items\" array");
        return catalog;
    }
    std::map<std::string, Earlier, std::less<>> names;
    int number = 0;
    for (const auto& entry : *items)
        ReadItem(entry, ++number, fileName, catalog, names);
    return catalog;
}

// A file that cannot be read yields default data with one error, so callers have a single test for
// failure, Ok. The path also serves as the file name in the messages.
BankData LoadBankData(const std::string& path) {
    std::string text, error;
    if (!Engine::DataFileText::ReadDataFile(path, text, error)) {
        BankData data;
        data.errors.push_back(error);
        return data;
    }
    return ParseBankData(text, path);
}

// Reports a failed read in the same way as LoadBankData, through the errors of an empty catalogue.
ItemCatalog LoadItemCatalog(const std::string& path) {
    std::string text, error;
    if (!Engine::DataFileText::ReadDataFile(path, text, error)) {
        ItemCatalog catalog;
        catalog.errors.push_back(error);
        return catalog;
    }
    return ParseItemCatalog(text, path);
}

} // namespace Tolvane
