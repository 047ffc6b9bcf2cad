/*
 * Feeds arbitrary text to the game's data parsers and stops the process when a result breaks a
 * rule that the screens and the store rely on. Each loader parses its text and passes its findings
 * to Require, so a broken rule shows up as a crash on that input. Input with errors is no failure
 * in itself: a loader either returns early or checks what the parser kept. FindLoader picks a
 * loader from the table by name, and the table's last entry has a null name that ends the walk.
 */
#include "tests/fuzz/FuzzLoaders.h"

#include "blockpuzzle/PiecePack.h"
#include "economy/EconomyData.h"
#include "economy/ProductCatalog.h"
#include "economy/ThemeCatalog.h"
#include "engine/data/DataFileText.h"
#include "pathpuzzle/LevelPack.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

namespace Tolvane::Fuzz {

namespace {

// Aborts instead of using assert or an exception, so a broken promise ends the process in builds
// with NDEBUG too and can't be caught on the way up.
void Require(bool holds, const char* promise) {
    if (!holds) {
        std::fprintf(stderr, "loader broke its promise: %s\n", promise);
        std::abort();
    }
}

void LoadLevelPack(std::string_view text) {
    const LevelPackLoad load = ParseLevelPack(text, "fuzz.json");
    // Checked before Ok, so the two lists must match in length even when the pack has errors.
    Require(load.levels.size() == load.numbers.size(), "one number per loaded level");
    if (!load.Ok())
        return;
    // A sound pack written out again loads back unchanged.
    const LevelPackLoad again = ParseLevelPack(FormatLevelPack(load.levels), "again.json");
    // The counts must agree before the loop below, which indexes both lists with one counter.
    Require(again.Ok() && again.levels.size() == load.levels.size(), "a sound pack survives a round trip");
    for (std::size_t i = 0; i < load.levels.size(); ++i)
        Require(again.levels[i].map == load.levels[i].map && again.levels[i].start == load.levels[i].start,
                "a round trip keeps every level");
}

void LoadPiecePack(std::string_view text) {
    const PiecePack pack = ParsePiecePack(text, "fuzz.json");
    for (const auto& piece : pack.pieces) {
        Require(piece.score >= 0 && piece.score <= kMaxPieceScore, "piece scores stay in their range");
        // The map needs one entry per cell: a piece 3 wide and 2 high needs exactly 6.
        Require(piece.map.size() == static_cast<std::size_t>(piece.width * piece.height),
                "map fits the size");
    }
    for (const auto& mode : pack.modes)
        for (const auto* piece : mode.gamePieceDefinitions)
            Require(piece != nullptr, "modes deal only loaded pieces");
}

// The screens lay out names and descriptions of data files in a line or a few.
bool DisplayTextsFit(const std::string& name, const std::string& description) {
    using namespace Engine::DataFileText;
    // Both limits are inclusive. Some callers pass an asset name or a price text instead, which is
    // then held to the limit of the place it takes.
    return TextLength(name) <= kMaxNameLength && TextLength(description) <= kMaxDescriptionLength;
}

void LoadBankData(std::string_view text) {
    BankData data = ParseBankData(text, "fuzz.json");
    Require(data.payouts.pathLevel >= 0 && data.payouts.blockGame >= 0 &&
                data.payouts.blockPointsPerCoin >= 0,
            "payouts are never negative");
    // Infinity would pass the lower bound alone, so finiteness is tested separately.
    Require(data.bonus.amount >= 0 && std::isfinite(data.bonus.periodSeconds) &&
                data.bonus.periodSeconds >= 1.0f,
            "the bonus pays 0 or more at least every second");
    // The screens offer min..max and the store keys a loan by name: every lender kept must allow both.
    std::set<std::string> names;
    for (const Lender* lender : data.LenderList()) {
        // insert reports false for a name already in the set, so one expression both tests for
        // duplicates and records the name for the lenders that follow.
        Require(!lender->displayName.empty() && names.insert(lender->displayName).second,
                "lenders have distinct non-empty names");
        Require(DisplayTextsFit(lender->displayName, lender->description), "lender texts fit the screens");
        Require(std::isfinite(lender->rate) && lender->rate >= 0.0f && lender->rate <= 10.0f,
                "rates stay in their range");
        // A minimum of at least 1 that doesn't exceed the maximum leaves at least one amount to
        // offer; 1 to 1 is still valid.
        Require(lender->term >= 1 && lender->minLoanAmount >= 1 &&
                    lender->minLoanAmount <= lender->maxLoanAmount,
                "terms and loan bounds make sense");
    }
}

void LoadItemCatalog(std::string_view text) {
    const ItemCatalog catalog = ParseItemCatalog(text, "fuzz.json");
    for (const VirtualItem* item : catalog.ItemList()) {
        // The null test comes first because the rest reads through the pointer. Comparing the
        // found pointer with this item also rules out two items with one asset name, as Find could
        // return only one of them.
        Require(item != nullptr && !item->assetName.empty() && catalog.Find(item->assetName) == item,
                "each item is found by its own name");
        Require(!item->displayName.empty() && !item->category.empty(), "items have a name and a category");
        Require(DisplayTextsFit(item->displayName, item->description) && DisplayTextsFit(item->assetName, ""),
                "item texts fit the screens");
        Require(item->cost >= 0 && item->rank >= 0 && item->maxInventory >= 0,
                "item numbers are never negative");
        // The game restyles its boards from an equipped theme and plays a music item's track.
        if (item->category == kThemeCategory)
            Require(ReadTheme(*item).has_value(), "every theme kept can be read");
        if (item->category == kMusicCategory) {
            // The category is just text, so the cast checks that the parser built the matching
            // type; for another type it gives null and the check fails.
            const auto* music = dynamic_cast<const MusicMetadata*>(item);
            Require(music != nullptr && !music->track.empty(), "every music item names a track");
        }
        // The 0 passed in is the default and is itself finite, so only an infinite or NaN result
        // fails.
        for (const ItemProperty& property : item->properties)
            Require(std::isfinite(property.GetFloat(0.0f)),
                    "properties read as finite numbers or the default");
    }
}

void LoadProductCatalog(std::string_view text) {
    const ProductCatalog catalog = ParseProductCatalog(text, "fuzz.json");
    // The rules below are asked only of a catalog that reports no errors.
    if (!catalog.Ok())
        return;
    std::set<std::string> ids;
    for (const StoreItem& item : catalog.products) {
        Require(!item.id.empty() && ids.insert(item.id).second, "ids are non-empty and unique");
        Require(std::isfinite(item.payout.quantity) && item.payout.quantity >= 0.0,
                "payouts are finite and not negative");
        Require(DisplayTextsFit(item.name, item.priceText), "product texts fit the screens");
    }
    Require(SandboxProducts(catalog).size() == catalog.products.size(), "the sandbox knows every product");
}

} // namespace

// To fuzz a new data file: add its line here, a `tolvane_add_fuzzer` line in CMakeLists.txt and a
// folder of seed files under corpus/.
const Loader kLoaders[] = {
    {"level_pack", LoadLevelPack},     {"piece_pack", LoadPiecePack},           {"bank_data", LoadBankData},
    {"item_catalog", LoadItemCatalog}, {"product_catalog", LoadProductCatalog}, {nullptr, nullptr},
};

// Walks the table until the null name, which is tested before it can be compared. An unknown name
// gives null, so callers must check the result before using it.
const Loader* FindLoader(std::string_view name) {
    for (const Loader* l = kLoaders; l->name; ++l)
        if (name == l->name)
            return l;
    return nullptr;
}

} // namespace Tolvane::Fuzz
