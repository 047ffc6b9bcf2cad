#pragma once
// StorePanel: the coin pack screen. It lists StoreManager's products as buttons made from
// `itemTemplate` (a button with a child text named "name"), shows `waitingPanel` while a purchase
// runs, credits a currency payout to the main account (playing "win-loop") and tells the player
// the outcome in a message box. Its listener on OnStorePurchase stays while the panel is hidden.

#include "economy/StoreItem.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "platform/PurchaseService.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Tolvane {

class StorePanel : public Engine::Component {
public:
    static constexpr const char* kSuccessText = "Purchase Successful!";
    static constexpr const char* kFailureText = "Purchase Failed!";

    Engine::Handle<Engine::SceneObject> scrollViewContent;
    Engine::Handle<Engine::SceneObject> itemTemplate;
    Engine::Handle<Engine::SceneObject> waitingPanel;

    void Generate(const std::vector<StoreItem>& items);
    void Purchase(const std::string& productId);
    void OnPurchase(bool success, const Platform::Product* product);

    // Coins a payout quantity is worth: truncated toward zero, held inside the int32 range.
    static std::int32_t PayoutCoins(double quantity);

    void OnEnable() override;
    void Start() override;
};

} // namespace Tolvane
