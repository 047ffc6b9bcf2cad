#pragma once
// Local stand-in for the platform's purchase service, behaving like a store's test mode: it
// initialises in a later frame, knows its catalogue (title, price text, availability per product),
// and a purchase waits for the player's answer on a clearly labelled test confirmation (shown by
// whoever sets the confirmation hook) before the listener hears of it. Faults for tests and
// development runs are injected here: failed initialisation, unavailable products, declined
// payments and a delay of whole frames.

#include "engine/core/Subsystem.h"
#include "platform/PurchaseService.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Engine {
class Runtime;
}

namespace Tolvane::Platform {

struct SandboxProduct {
    std::string id;
    std::string title;
    std::string priceText;
    bool available = true;
};

struct SandboxFaults {
    std::optional<InitializationFailureReason> initialization; // initialisation fails with it
    std::set<std::string> unavailable;                         // product ids reported unavailable
    bool declinePayments = false;                              // a confirmed purchase is declined
    int delayFrames = 0;                                       // extra frames before each answer
};

class SandboxPurchaseService : public PurchaseService,
                               public IStoreController,
                               public IExtensionProvider,
                               public Engine::Subsystem {
public:
    static constexpr const char* kConfirmCaption = "Test purchase \u2014 no money is charged";
    // Shows the confirmation for `product`; the answer comes through AnswerConfirmation.
    using ConfirmHook = std::function<void(const Product& product)>;

    SandboxPurchaseService(Engine::Runtime& runtime, std::vector<SandboxProduct> catalogue,
                           SandboxFaults faults = {});
    ~SandboxPurchaseService() override;
    SandboxPurchaseService(const SandboxPurchaseService&) = delete;
    SandboxPurchaseService& operator=(const SandboxPurchaseService&) = delete;

    void Initialize(IStoreListener* listener, const ConfigurationBuilder& builder) override;
    void SetListener(IStoreListener* listener) override { m_listener = listener; }
    IStoreListener* Listener() const override { return m_listener; }

    const ProductCollection& products() const override { return m_products; }
    void InitiatePurchase(const Product& product) override;

    void SetConfirmHook(ConfirmHook hook) { m_confirm = std::move(hook); }
    // The product waiting for the player's answer, null when none is.
    const Product* PendingConfirmation() const;
    // Buy (true) or Cancel (false) on the confirmation.
    void AnswerConfirmation(bool buy);

    SandboxFaults& Faults() { return m_faults; }
    int InitializeCalls() const { return m_initializeCalls; }

    void Input() override;
    int Order() const override { return -190; }

private:
    struct Answer {
        std::uint64_t dueFrame;
        std::function<void()> deliver;
    };
    void Later(std::function<void()> deliver);
    Product* Find(const std::string& id);

    Engine::Runtime& m_runtime;
    std::vector<SandboxProduct> m_catalogue;
    SandboxFaults m_faults;
    ProductCollection m_products;
    IStoreListener* m_listener = nullptr;
    std::vector<Answer> m_answers;
    ConfirmHook m_confirm;
    std::optional<std::string> m_confirming; // product id on the confirmation
    int m_initializeCalls = 0;
};

} // namespace Tolvane::Platform
