/*
 * Turns the products JSON into StoreItems and gathers the faults it meets as messages, going on to
 * the next entry after a bad one. LoadProductCatalog reads the text and passes it to
 * ParseProductCatalog, which walks the "products" array and gives each entry to ReadProduct. That
 * fills one StoreItem through the Read helpers while a single EntryChecker keeps track of the
 * entry's faults. Only an entry without faults joins the product list, so a catalog can hold good
 * products and errors together and callers have to look at Ok().
 */
#include "economy/ProductCatalog.h"

#include "engine/data/DataFileText.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <map>
#include <optional>

namespace Tolvane {

namespace {

using Json = nlohmann::json;
using Engine::DataFileText::CheckKeys;
using Engine::DataFileText::CheckTextLength;
using Engine::DataFileText::EntryChecker;
using Engine::DataFileText::Quote;

// A product's texts: a required one must not be empty.
bool ReadString(const Json& entry, const char* key, bool required, std::string& out, EntryChecker& check) {
    return Engine::DataFileText::ReadString(entry, key, required, required, out, check);
}

// Matches the word exactly, so "Consumable" with a capital is a fault. After a fault the type
// keeps its default, which does not matter because ReadProduct then drops the whole item.
void ReadType(const Json& entry, StoreItem& item, EntryChecker& check) {
    std::string type;
    if (!ReadString(entry, "type", true, type, check))
        return;
    if (type == "consumable")
        item.type = Platform::ProductType::Consumable;
    else if (type == "nonconsumable")
        item.type = Platform::ProductType::NonConsumable;
    else if (type == "subscription")
        item.type = Platform::ProductType::Subscription;
    else
        check.Fault("unknown \"type\" " + Quote(type) +
                    ", expected consumable, nonconsumable or subscription");
}

// Unlike "stores", the payout is required. Once it is known to be an object, its members are
// checked independently, so one run can report a bad type and a bad quantity together.
void ReadPayout(const Json& entry, StoreItem& item, EntryChecker& check) {
    const auto found = entry.find("payout");
    if (found == entry.end()) {
        check.Fault("missing \"payout\"");
        return;
    }
    if (!found->is_object()) {
        check.Fault("\"payout\" must be an object with \"type\" and \"quantity\"");
        return;
    }
    CheckKeys(*found, {"type", "subtype", "quantity"}, "\"type\", \"subtype\" and \"quantity\"", check);
    std::string type;
    if (ReadString(*found, "type", true, type, check)) {
        if (type == "currency")
            item.payout.type = Platform::PayoutType::Currency;
        else if (type == "item")
            item.payout.type = Platform::PayoutType::Item;
        else if (type == "resource")
            item.payout.type = Platform::PayoutType::Resource;
        else if (type == "other")
            item.payout.type = Platform::PayoutType::Other;
        else
            check.Fault("unknown payout \"type\" " + Quote(type) +
                        ", expected currency, item, resource or other");
    }
    ReadString(*found, "subtype", false, item.payout.subtype, check);
    // Zero and fractions such as 100.5 pass, while -1 or the text "500" is a fault. The is_number
    // test has to stay first, because get<double>() throws on a value that is not a number.
    const auto quantity = found->find("quantity");
    if (quantity == found->end())
        check.Fault("missing payout \"quantity\"");
    else if (!quantity->is_number() || !std::isfinite(quantity->get<double>()) ||
             quantity->get<double>() < 0.0)
        check.Fault("payout \"quantity\" must be a number of at least 0");
    else
        item.payout.quantity = quantity->get<double>();
}

// Needs item.id to be read already, since all four store ids start as copies of it. With id
// "coins" and only "GooglePlay": "gp_coins" given, googlePlayStore becomes "gp_coins" and the
// other three stay "coins".
void ReadStores(const Json& entry, StoreItem& item, EntryChecker& check) {
    // A store without its own id sells the product under the game's id.
    item.appleAppStore = item.googlePlayStore = item.macAppStore = item.amazonAppStore = item.id;
    const auto found = entry.find("stores");
    if (found == entry.end())
        return;
    if (!found->is_object()) {
        check.Fault("\"stores\" must be an object of store names and ids");
        return;
    }
    CheckKeys(*found, {"AppleAppStore", "GooglePlay", "MacAppStore", "AmazonApps"},
              "\"AppleAppStore\", \"GooglePlay\", \"MacAppStore\" and \"AmazonApps\"", check);
    ReadString(*found, "AppleAppStore", false, item.appleAppStore, check);
    ReadString(*found, "GooglePlay", false, item.googlePlayStore, check);
    ReadString(*found, "MacAppStore", false, item.macAppStore, check);
    ReadString(*found, "AmazonApps", false, item.amazonAppStore, check);
}

// Handles one entry. The number is its position counted from 1, faulty entries included, and `ids`
// is shared by all entries of one parse to find duplicates.
void ReadProduct(const Json& entry, int number, const std::string& fileName, ProductCatalog& catalog,
                 std::map<std::string, int, std::less<>>& ids) {
    EntryChecker check(fileName, "product", number, catalog.errors);
    // The readers below look up keys, so anything but an object ends here with a single message.
    if (!entry.is_object()) {
        check.Fault("expected an object with \"id\", \"name\", \"type\" and \"payout\"");
        return;
    }
    StoreItem item;
    // The id comes first because the later messages name the product by it and ReadStores copies
    // it.
    if (ReadString(entry, "id", true, item.id, check)) {
        check.SetName(item.id);
        const auto earlier = ids.find(item.id);
        // The first holder of an id stays on record even if that entry turns out faulty. If
        // products 2, 5 and 7 share an id, both 5 and 7 are reported against 2.
        if (earlier != ids.end())
            check.Fault("duplicate id, product " + std::to_string(earlier->second) + " has it already");
        else
            ids.emplace(item.id, number);
    }
    CheckKeys(entry, {"id", "name", "type", "price", "available", "stores", "payout"},
              "\"id\", \"name\", \"type\", \"price\", \"available\", \"stores\" and \"payout\"", check);
    // The name is a pack button's caption and the price a line of the sandbox's confirmation.
    if (ReadString(entry, "name", true, item.name, check))
        CheckTextLength(item.name, "name", Engine::DataFileText::kMaxNameLength, check);
    ReadType(entry, item, check);
    if (ReadString(entry, "price", false, item.priceText, check))
        CheckTextLength(item.priceText, "price", Engine::DataFileText::kMaxNameLength, check);
    // Without the key the item keeps its default, available. Only a JSON true or false is taken,
    // so 1 or "true" is a fault.
    if (const auto available = entry.find("available"); available != entry.end()) {
        if (available->is_boolean())
            item.sandboxAvailable = available->get<bool>();
        else
            check.Fault("\"available\" must be true or false");
    }
    ReadStores(entry, item, check);
    ReadPayout(entry, item, check);
    // Any fault drops the whole item, so no half-filled product reaches the store. The others keep
    // the file's order, which is the display order.
    if (!check.Faulty())
        catalog.products.push_back(std::move(item));
}

} // namespace

// An empty "products" array is no fault: it gives a catalog without products whose Ok() is true.
ProductCatalog ParseProductCatalog(std::string_view text, const std::string& fileName) {
    ProductCatalog catalog;
    // Every fault of the JSON itself (a number beyond a double, a key given twice...) is one message.
    std::optional<Json> parsed = Engine::DataFileText::ParseDocument(text, fileName, catalog.errors);
    if (!parsed)
        return catalog;
    const Json& doc = *parsed;
    // For a document that is not an object this is just the end iterator, and the test below stops
    // before dereferencing it.
    const auto list = doc.is_object() ? doc.find("products") : doc.end();
    if (!doc.is_object() || list == doc.end() || !list->is_array()) {
        catalog.errors.push_back(fileName + ": expected an object with a \"products\" array");
        return catalog;
    }
    std::map<std::string, int, std::less<>> ids;
    int number = 0;
    for (const Json& entry : *list)
        ReadProduct(entry, ++number, fileName, catalog, ids);
    return catalog;
}

// Passes on the game's own id, not a store's, and keeps the catalog's order.
std::vector<Platform::SandboxProduct> SandboxProducts(const ProductCatalog& catalog) {
    std::vector<Platform::SandboxProduct> out;
    for (const StoreItem& item : catalog.products)
        out.push_back({item.id, item.name, item.priceText, item.sandboxAvailable});
    return out;
}

// The path doubles as the file name in the messages. If reading fails, the catalog holds just that
// error and no products.
ProductCatalog LoadProductCatalog(const std::string& path) {
    std::string text;
    std::string error;
    if (!Engine::DataFileText::ReadDataFile(path, text, error)) {
        ProductCatalog catalog;
        catalog.errors.push_back(error);
        return catalog;
    }
    return ParseProductCatalog(text, path);
}

} // namespace Tolvane
