/*
 * Keeps the pointer to the installed purchase service, finds products by id and gives the
 * service's enums their text names. Install does not take ownership, so the service must be
 * uninstalled with null before it is destroyed. The text functions return string literals, which
 * callers may keep.
 */
#include "platform/PurchaseService.h"

namespace Tolvane::Platform {

namespace {
PurchaseService* g_current = nullptr;
}

PurchaseService* PurchaseService::Current() {
    return g_current;
}

void PurchaseService::Install(PurchaseService* service) {
    g_current = service;
}

const Product* ProductCollection::WithID(const std::string& id) const {
    // A linear search in which the first match wins. The pointer leads into the vector itself, so
    // adding or removing products through Mutable() can leave it dangling.
    for (const Product& p : m_products)
        if (p.definition.id == id)
            return &p;
    return nullptr;
}

const char* ToString(ProductType type) {
    // Without a default label, compilers can warn when a new enumerator has no case. The return
    // after the switch catches integers cast from outside the enum: ProductType 7 would read as
    // "Consumable".
    switch (type) {
    case ProductType::Consumable:
        return "Consumable";
    case ProductType::NonConsumable:
        return "NonConsumable";
    case ProductType::Subscription:
        return "Subscription";
    }
    return "Consumable";
}

const char* ToString(PayoutType type) {
    switch (type) {
    case PayoutType::Other:
        return "Other";
    case PayoutType::Currency:
        return "Currency";
    case PayoutType::Item:
        return "Item";
    case PayoutType::Resource:
        return "Resource";
    }
    return "Other";
}

const char* ToString(InitializationFailureReason reason) {
    switch (reason) {
    case InitializationFailureReason::PurchasingUnavailable:
        return "PurchasingUnavailable";
    case InitializationFailureReason::NoProductsAvailable:
        return "NoProductsAvailable";
    case InitializationFailureReason::AppNotKnown:
        return "AppNotKnown";
    }
    // This enum has no neutral value, so a number outside it reads as its first enumerator.
    return "PurchasingUnavailable";
}

const char* ToString(PurchaseFailureReason reason) {
    switch (reason) {
    case PurchaseFailureReason::PurchasingUnavailable:
        return "PurchasingUnavailable";
    case PurchaseFailureReason::ExistingPurchasePending:
        return "ExistingPurchasePending";
    case PurchaseFailureReason::ProductUnavailable:
        return "ProductUnavailable";
    case PurchaseFailureReason::SignatureInvalid:
        return "SignatureInvalid";
    case PurchaseFailureReason::UserCancelled:
        return "UserCancelled";
    case PurchaseFailureReason::PaymentDeclined:
        return "PaymentDeclined";
    case PurchaseFailureReason::DuplicateTransaction:
        return "DuplicateTransaction";
    case PurchaseFailureReason::Unknown:
        return "Unknown";
    }
    return "Unknown";
}

} // namespace Tolvane::Platform
