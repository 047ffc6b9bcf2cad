#pragma once
// StoreManager: registers the coin packs with the platform's purchase service, keeps the service's
// controller once it is ready and starts purchases by product id; the service's answers come back
// as OnStoreInitialized and OnStorePurchase. The controller is shared by every StoreManager and
// outlives scenes, so the service is initialised once per run. It credits nothing itself.

#include "economy/StoreEvents.h"
#include "economy/StoreItem.h"
#include "framework/Manager.h"
#include "platform/PurchaseService.h"

#include <string>
#include <vector>

namespace Tolvane {

class StoreManager : public Manager<StoreManager>, public Platform::IStoreListener {
public:
    StoreInitializedEvent OnStoreInitialized;
    StorePurchaseEvent OnStorePurchase;
    std::vector<StoreItem> products; // display order

    static bool IsInitialized();
    static Platform::IStoreController* Controller() { return m_StoreController; }
    // Forgets the shared controller (a new run of the game in the same process, as tests are).
    static void ResetShared();

    void InitializePurchasing();
    void BuyProductID(const std::string& productId);

    void OnInitialized(Platform::IStoreController* controller,
                       Platform::IExtensionProvider* extensions) override;
    void OnInitializeFailed(Platform::InitializationFailureReason reason) override;
    Platform::PurchaseProcessingResult ProcessPurchase(const Platform::PurchaseEventArgs& e) override;
    void OnPurchaseFailed(const Platform::Product* product, Platform::PurchaseFailureReason reason) override;

    void Start() override;
    void OnDestroy() override;

private:
    static inline Platform::IStoreController* m_StoreController = nullptr;
    static inline Platform::IExtensionProvider* m_StoreExtensionProvider = nullptr;
};

} // namespace Tolvane
