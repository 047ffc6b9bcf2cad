#pragma once
// The coin packs sold for real money, read and checked at start-up from data/products.json:
//   {"products": [{"id", "name", "type", "price", "available", "stores", "payout"}, ...]}
// Every fault gets one message "<file>: product <n> "<id>": <fault>"; faults of the file itself
// name only the file. data/README.md gives the format.

#include "economy/StoreItem.h"
#include "platform/SandboxPurchaseService.h"

#include <string>
#include <string_view>
#include <vector>

namespace Tolvane {

struct ProductCatalog {
    std::vector<StoreItem> products; // display order
    std::vector<std::string> errors;

    bool Ok() const { return errors.empty(); }
};

// What the desktop sandbox store knows of the packs (title, price text, availability).
std::vector<Platform::SandboxProduct> SandboxProducts(const ProductCatalog& catalog);

ProductCatalog LoadProductCatalog(const std::string& path);
ProductCatalog ParseProductCatalog(std::string_view text, const std::string& fileName);

} // namespace Tolvane
