#include "tests/fuzz/FuzzLoaders.h"

#include "blockpuzzle/PiecePack.h"
#include "economy/ProductCatalog.h"
#include "pathpuzzle/LevelPack.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

namespace Tolvane::Fuzz {

namespace {

void Require(bool holds, const char* promise) {
    if (!holds) {
        std::fprintf(stderr, "loader broke its promise: %s\n", promise);
        std::abort();
    }
}

void LoadLevelPack(std::string_view text) {
    const LevelPackLoad load = ParseLevelPack(text, "fuzz.json");
    Require(load.levels.size() == load.numbers.size(), "one number per loaded level");
    if (!load.Ok())
        return;
    // A sound pack written out again loads back unchanged.
    const LevelPackLoad again = ParseLevelPack(FormatLevelPack(load.levels), "again.json");
    Require(again.Ok() && again.levels.size() == load.levels.size(), "a sound pack survives a round trip");
    for (std::size_t i = 0; i < load.levels.size(); ++i)
        Require(again.levels[i].map == load.levels[i].map && again.levels[i].start == load.levels[i].start,
                "a round trip keeps every level");
}

void LoadPiecePack(std::string_view text) {
    const PiecePack pack = ParsePiecePack(text, "fuzz.json");
    for (const auto& piece : pack.pieces) {
        Require(piece.score >= 0 && piece.score <= kMaxPieceScore, "piece scores stay in their range");
        Require(piece.map.size() == static_cast<std::size_t>(piece.width * piece.height),
                "map fits the size");
    }
    for (const auto& mode : pack.modes)
        for (const auto* piece : mode.gamePieceDefinitions)
            Require(piece != nullptr, "modes deal only loaded pieces");
}

void LoadProductCatalog(std::string_view text) {
    const ProductCatalog catalog = ParseProductCatalog(text, "fuzz.json");
    if (!catalog.Ok())
        return;
    std::set<std::string> ids;
    for (const StoreItem& item : catalog.products) {
        Require(!item.id.empty() && ids.insert(item.id).second, "ids are non-empty and unique");
        Require(std::isfinite(item.payout.quantity) && item.payout.quantity >= 0.0,
                "payouts are finite and not negative");
    }
    Require(SandboxProducts(catalog).size() == catalog.products.size(), "the sandbox knows every product");
}

} // namespace

// To fuzz a new data file: add its line here, a `tolvane_add_fuzzer` line in CMakeLists.txt and a
// folder of seed files under corpus/.
const Loader kLoaders[] = {
    {"level_pack", LoadLevelPack},
    {"piece_pack", LoadPiecePack},
    {"product_catalog", LoadProductCatalog},
    {nullptr, nullptr},
};

const Loader* FindLoader(std::string_view name) {
    for (const Loader* l = kLoaders; l->name; ++l)
        if (name == l->name)
            return l;
    return nullptr;
}

} // namespace Tolvane::Fuzz
