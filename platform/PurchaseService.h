#pragma once
// The platform's in-app purchase service as the game calls it: a configuration of products on the
// standard module, initialisation answered later by the listener (initialised or failed), and on
// the controller the product collection and purchases, answered later by the listener (process
// purchase or purchase failed). One service is installed at a time; the game reaches it through
// Current().

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Tolvane::Platform {

enum class ProductType : std::int32_t { Consumable = 0, NonConsumable = 1, Subscription = 2 };
enum class PayoutType : std::int32_t { Other = 0, Currency = 1, Item = 2, Resource = 3 };
enum class InitializationFailureReason : std::int32_t {
    PurchasingUnavailable,
    NoProductsAvailable,
    AppNotKnown
};
enum class PurchaseFailureReason : std::int32_t {
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    SignatureInvalid,
    UserCancelled,
    PaymentDeclined,
    DuplicateTransaction,
    Unknown
};
enum class PurchaseProcessingResult : std::int32_t { Complete = 0, Pending = 1 };

// The names the service gives these values.
const char* ToString(ProductType type);
const char* ToString(PayoutType type);
const char* ToString(InitializationFailureReason reason);
const char* ToString(PurchaseFailureReason reason);

struct PayoutDefinition {
    PayoutType type = PayoutType::Other;
    std::string subtype;
    double quantity = 0.0;
};

// A product's id in one store, by the store's name ("AppleAppStore", "GooglePlay", ...).
struct StoreSpecificId {
    std::string id;
    std::string store;
};

struct ProductDefinition {
    std::string id;
    std::string storeSpecificId; // the id in the store this service is
    ProductType type = ProductType::Consumable;
    PayoutDefinition payout;
    bool hasPayout = false;
};

struct Product {
    ProductDefinition definition;
    bool availableToPurchase = false;
    std::string receipt; // empty without one
    std::string priceText;
    std::string title;

    bool HasReceipt() const { return !receipt.empty(); }
    // "Product: <id>" — the product's text form in log lines.
    std::string ToString() const { return "Product: " + definition.id; }
};

struct PurchaseEventArgs {
    const Product* purchasedProduct = nullptr;
};

class ProductCollection {
public:
    // By the game's product id; null when absent.
    const Product* WithID(const std::string& id) const;
    const std::vector<Product>& all() const { return m_products; }
    std::vector<Product>& Mutable() { return m_products; }

private:
    std::vector<Product> m_products;
};

class IStoreController {
public:
    virtual ~IStoreController() = default;
    virtual const ProductCollection& products() const = 0;
    virtual void InitiatePurchase(const Product& product) = 0;
};

// Store-specific extras; the sandbox has none.
class IExtensionProvider {
public:
    virtual ~IExtensionProvider() = default;
};

class IStoreListener {
public:
    virtual ~IStoreListener() = default;
    virtual void OnInitialized(IStoreController* controller, IExtensionProvider* extensions) = 0;
    virtual void OnInitializeFailed(InitializationFailureReason reason) = 0;
    virtual PurchaseProcessingResult ProcessPurchase(const PurchaseEventArgs& e) = 0;
    virtual void OnPurchaseFailed(const Product* product, PurchaseFailureReason reason) = 0;
};

struct ConfiguredProduct {
    std::string id;
    ProductType type = ProductType::Consumable;
    std::vector<StoreSpecificId> storeIds;
    PayoutDefinition payout;
};

// The products to register, on the service's standard module.
class ConfigurationBuilder {
public:
    static ConfigurationBuilder Instance() { return ConfigurationBuilder(); }
    ConfigurationBuilder& AddProduct(std::string id, ProductType type, std::vector<StoreSpecificId> ids,
                                     PayoutDefinition payout) {
        m_products.push_back({std::move(id), type, std::move(ids), payout});
        return *this;
    }
    const std::vector<ConfiguredProduct>& products() const { return m_products; }

private:
    std::vector<ConfiguredProduct> m_products;
};

class PurchaseService {
public:
    virtual ~PurchaseService() = default;
    // Answered later, on the main thread, by exactly one of OnInitialized or OnInitializeFailed.
    // Answers go to `listener` until another one is set.
    virtual void Initialize(IStoreListener* listener, const ConfigurationBuilder& builder) = 0;
    // Later answers go to `listener` (null: nobody, e.g. while its scene is gone).
    virtual void SetListener(IStoreListener* listener) = 0;
    virtual IStoreListener* Listener() const = 0;

    // The installed service, or null.
    static PurchaseService* Current();
    static void Install(PurchaseService* service);
};

} // namespace Tolvane::Platform
