#pragma once
// StoreItem: one real-money product of the purchase service as the game lists it — its label,
// its id, the product type, its id in each store and what it pays out (coins for a currency pack).

#include "platform/PurchaseService.h"

#include <string>

namespace Tolvane {

struct StoreItem {
    std::string name;
    std::string id;
    Platform::ProductType type = Platform::ProductType::Consumable;
    std::string appleAppStore;
    std::string macAppStore;
    std::string googlePlayStore;
    std::string amazonAppStore;
    Platform::PayoutDefinition payout;
    // Shown by the desktop sandbox only; real stores give their own.
    std::string priceText;
    bool sandboxAvailable = true;
};

} // namespace Tolvane
