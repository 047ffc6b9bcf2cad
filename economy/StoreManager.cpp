/*
 * Passes purchases to the platform's service and turns its answers into events. Start either
 * registers `products` and initialises the service or, if a controller remains from an earlier
 * scene, makes this object the listener. The service answers through OnInitialized or
 * OnInitializeFailed, and later, for a purchase begun by BuyProductID, through ProcessPurchase or
 * OnPurchaseFailed. The controller is static while the listener belongs to a scene, so OnDestroy
 * has to withdraw it. `products` must be filled before Start registers them.
 */
#include "economy/StoreManager.h"

#include "engine/app/Application.h"
#include "engine/core/Log.h"

namespace Tolvane {

using namespace Platform;

namespace {
const char* TrueFalse(bool v) {
    return v ? "True" : "False";
}
} // namespace

bool StoreManager::IsInitialized() {
    return m_StoreController != nullptr && m_StoreExtensionProvider != nullptr;
}

// Drops the pointers without deleting anything or touching the service's listener. The next Start
// then initialises again.
void StoreManager::ResetShared() {
    m_StoreController = nullptr;
    m_StoreExtensionProvider = nullptr;
}

void StoreManager::Start() {
    if (!m_StoreController) {
        InitializePurchasing();
        return;
    }
    // Ready from an earlier scene: the answers of this scene's purchases come here.
    if (PurchaseService* service = PurchaseService::Current())
        service->SetListener(this);
}

// Withdraws only its own registration: if the next scene's StoreManager has already made itself
// the listener, that one must stay.
void StoreManager::OnDestroy() {
    PurchaseService* service = PurchaseService::Current();
    if (service && service->Listener() == this)
        service->SetListener(nullptr);
}

void StoreManager::InitializePurchasing() {
    if (IsInitialized())
        return;
    PurchaseService* service = PurchaseService::Current();
    if (!service) {
        Engine::Log::Warning("StoreManager: no purchase service is installed; coin packs cannot be bought",
                             this);
        OnStoreInitialized.Invoke(false);
        return;
    }
    ConfigurationBuilder builder = ConfigurationBuilder::Instance();
    for (const StoreItem& item : products) {
        // Pairs each store's id with the store name used as its key in the products file. The
        // game's own item.id stays the one that BuyProductID looks up.
        std::vector<StoreSpecificId> ids{{item.appleAppStore, "AppleAppStore"},
                                         {item.googlePlayStore, "GooglePlay"},
                                         {item.macAppStore, "MacAppStore"},
                                         {item.amazonAppStore, "AmazonApps"}};
        builder.AddProduct(item.id, item.type, std::move(ids), item.payout);
    }
    // No event is raised here; that happens when the service answers through OnInitialized or
    // OnInitializeFailed.
    service->Initialize(this, builder);
}

// A refusal raises OnStorePurchase with false and no product, because StorePanel has already put
// up its waiting panel and takes it down only on that event. Once a purchase is started nothing is
// raised here, and the outcome comes through the listener methods.
void StoreManager::BuyProductID(const std::string& productId) {
    if (!IsInitialized()) {
        OnStorePurchase.Invoke(false, nullptr);
        Engine::Log::Info("BuyProductID FAIL. Not initialized.");
        return;
    }
    const Product* product = m_StoreController->products().WithID(productId);
    if (product && product->availableToPurchase) {
        Engine::Log::Info("Purchasing product asychronously: '" + product->definition.id + "'");
        m_StoreController->InitiatePurchase(*product);
        return;
    }
    OnStorePurchase.Invoke(false, nullptr);
    Engine::Log::Info(
        "BuyProductID: FAIL. Not purchasing product, either is not found or is not available for purchase");
}

void StoreManager::OnInitialized(IStoreController* controller, IExtensionProvider* extensions) {
    Engine::Log::Info("OnInitialized: PASS");
    m_StoreController = controller;
    m_StoreExtensionProvider = extensions;
    if (Engine::Application::IsDevelopmentBuild() && controller)
        for (const Product& p : controller->products().all())
            Engine::Log::Info("Product: " + p.definition.id +
                              ", availableToPurchase: " + TrueFalse(p.availableToPurchase));
    // Raised after both pointers are stored, so a listener that calls BuyProductID straight away
    // finds the store initialised.
    OnStoreInitialized.Invoke(true);
}

void StoreManager::OnInitializeFailed(InitializationFailureReason reason) {
    Engine::Log::Info(std::string("OnInitializeFailed InitializationFailureReason:") + ToString(reason));
    OnStoreInitialized.Invoke(false);
}

PurchaseProcessingResult StoreManager::ProcessPurchase(const PurchaseEventArgs& e) {
    const Product* product = e.purchasedProduct;
    if (Engine::Application::IsDevelopmentBuild() && product) {
        Engine::Log::Info("ProcessPurchase: " + product->definition.id);
        Engine::Log::Info(std::string("ProcessPurchase: availableToPurchase: ") +
                          TrueFalse(product->availableToPurchase));
        Engine::Log::Info(std::string("ProcessPurchase: hasReceipt: ") + TrueFalse(product->HasReceipt()));
    }
    // The listeners run before Complete is returned, so StorePanel::OnPurchase has credited the
    // coins by the time the service hears that the purchase is finished.
    OnStorePurchase.Invoke(true, product);
    return PurchaseProcessingResult::Complete;
}

// The product may be null, and the log then shows an empty id. Otherwise it shows the store's own
// id, which can differ from the game's.
void StoreManager::OnPurchaseFailed(const Product* product, PurchaseFailureReason reason) {
    OnStorePurchase.Invoke(false, product);
    Engine::Log::Info("OnPurchaseFailed: FAIL. Product: '" +
                      (product ? product->definition.storeSpecificId : "") +
                      "', PurchaseFailureReason: " + ToString(reason));
}

} // namespace Tolvane
