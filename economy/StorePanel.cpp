/*
 * Takes a coin pack from button to bank account. Start has Generate build a button for each
 * product; a click runs Purchase, which swaps this panel for the waiting panel and passes the id
 * to StoreManager. The answer reaches OnPurchase, which hides the waiting panel, credits the coins
 * and tells the player. The listener added in OnEnable is not removed on hiding, because the panel
 * is itself hidden while the purchase runs.
 */
#include "economy/StorePanel.h"

#include "audio/AudioManager.h"
#include "economy/BankManager.h"
#include "economy/StoreManager.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/MessageBox.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace Tolvane {

namespace {

// A double in its shortest exact text form ("100.5", "500").
std::string NumberText(double v) {
    // The shortest form of a double needs far fewer than 64 characters, so the conversion cannot
    // run out of room. to_chars writes no terminating zero, hence the length taken from
    // result.ptr.
    char buf[64];
    const auto result = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, result.ptr);
}

void Tell(const char* text) {
    if (MessageBox* box = MessageBox::Instance())
        box->Show(text, MessageBoxType::OK, {}, false);
    else
        Engine::Log::Warning(std::string("StorePanel: no MessageBox in the scene to say \"") + text + "\"");
}

} // namespace

// The limits are tested before the cast, because converting a double outside the int32 range is
// undefined. So 100.9 gives 100, 3e9 gives 2147483647 and NaN gives 0.
std::int32_t StorePanel::PayoutCoins(double quantity) {
    if (std::isnan(quantity))
        return 0;
    const double t = std::trunc(quantity);
    if (t >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    if (t <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(t);
}

void StorePanel::OnEnable() {
    StoreManager* store = StoreManager::Instance();
    if (!store) {
        Engine::Log::Warning("StorePanel: no StoreManager in the scene", this);
        return;
    }
    // Scene-bound listeners stay; ours is added once however often the panel opens.
    store->OnStorePurchase.RemoveAllListeners();
    // A second registration would run OnPurchase twice for one answer and credit the coins twice.
    store->OnStorePurchase.AddListener(this, &StorePanel::OnPurchase);
}

void StorePanel::Start() {
    if (StoreManager* store = StoreManager::Instance())
        Generate(store->products);
}

// Adds rows without removing earlier ones, so a second call would list the products again.
void StorePanel::Generate(const std::vector<StoreItem>& items) {
    if (!itemTemplate)
        return;
    Engine::Runtime& rt = Engine::Runtime::Current();
    for (const StoreItem& item : items) {
        Engine::SceneObject* row = rt.Instantiate(*itemTemplate.Get());
        if (!row)
            break; // the engine said why
        // The template may already be inactive, as it is after an earlier call, so the copy is
        // switched on explicitly.
        row->SetActive(true);
        for (Engine::UI::Text* text : row->GetComponentsInChildren<Engine::UI::Text>())
            if (text->GetSceneObject()->Name() == "name")
                text->SetText(item.name);
        if (scrollViewContent)
            row->GetTransform().SetParent(&scrollViewContent->GetTransform());
        // Set after SetParent, so that these local values count relative to the list's content.
        row->GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
        row->GetTransform().SetLocalRotation(Engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
        row->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
        if (auto* button = row->GetComponent<Engine::UI::Button>()) {
            // The click comes long after this loop, so the listener keeps its own copy of the id
            // and a handle it can test, not references to `item` or the panel.
            Engine::Handle<StorePanel> self = this;
            const std::string id = item.id;
            button->onClick.AddListener([self, id] {
                if (self)
                    self->Purchase(id);
            });
        }
    }
    // Hidden once the copies are made, or it would stand in the list as an extra row.
    itemTemplate->SetActive(false);
}

// The panels are switched before the call because BuyProductID can answer at once, for instance
// when the store is not initialised. In the other order OnPurchase would hide the waiting panel
// first and it would then stay up.
void StorePanel::Purchase(const std::string& productId) {
    if (waitingPanel)
        waitingPanel->SetActive(true);
    GetSceneObject()->SetActive(false);
    if (StoreManager* store = StoreManager::Instance())
        store->BuyProductID(productId);
}

void StorePanel::OnPurchase(bool success, const Platform::Product* product) {
    if (waitingPanel)
        waitingPanel->SetActive(false);
    if (!success) {
        Tell(kFailureText);
        return;
    }
    Engine::Log::Info("Item Purchased: " + (product ? product->ToString() : std::string("none")));
    if (product && product->definition.payout.type == Platform::PayoutType::Currency) {
        const double quantity = product->definition.payout.quantity;
        Engine::Log::Info("adding payout: " + NumberText(quantity));
        // The log line above keeps the fraction but the account gets whole coins: 100.5 is logged
        // and 100 credited.
        BankManager::Transaction(PayoutCoins(quantity), BankManager::MAIN_ACCOUNT);
        if (AudioManager* audio = AudioManager::Instance())
            audio->PlayLoop("win-loop", 3.0f);
    }
    Tell(kSuccessText);
}

} // namespace Tolvane
