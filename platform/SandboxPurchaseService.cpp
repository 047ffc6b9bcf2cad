/*
 * Answers each store request from an in-memory catalogue, but a frame or more later. Initialize,
 * InitiatePurchase and AnswerConfirmation pick the outcome at once and queue a closure through
 * Later; Input, run as a subsystem step, calls those that are due. The closures read m_listener
 * only when delivered, so a listener set in the meantime gets the answer and a null one drops it.
 * Between InitiatePurchase and AnswerConfirmation, m_confirming holds the one purchase that waits
 * for the player.
 */
#include "platform/SandboxPurchaseService.h"

#include "engine/core/Runtime.h"

namespace Tolvane::Platform {

namespace {
// The store whose ids the sandbox answers with (the game's shipping store).
constexpr const char* kSandboxStore = "GooglePlay";
} // namespace

// The runtime is kept by reference and used again in the destructor, so it must outlive the
// service.
SandboxPurchaseService::SandboxPurchaseService(Engine::Runtime& runtime,
                                               std::vector<SandboxProduct> catalogue, SandboxFaults faults)
    : m_runtime(runtime), m_catalogue(std::move(catalogue)), m_faults(std::move(faults)) {
    m_runtime.AddSubsystem(this);
    PurchaseService::Install(this);
}

SandboxPurchaseService::~SandboxPurchaseService() {
    m_runtime.RemoveSubsystem(this);
    // A service installed after this one stays current; the slot is cleared only while it still
    // points here.
    if (PurchaseService::Current() == this)
        PurchaseService::Install(nullptr);
}

// The added 1 keeps an answer out of the frame that asked for it, and a negative delay counts as
// zero. Asked in frame 100, an answer is due in frame 101 with delayFrames 0 and in frame 104 with
// delayFrames 3.
void SandboxPurchaseService::Later(std::function<void()> deliver) {
    const auto delay = static_cast<std::uint64_t>(m_faults.delayFrames > 0 ? m_faults.delayFrames : 0);
    m_answers.push_back({m_runtime.FrameCount() + 1 + delay, std::move(deliver)});
}

Product* SandboxPurchaseService::Find(const std::string& id) {
    for (Product& p : m_products.Mutable())
        if (p.definition.id == id)
            return &p;
    return nullptr;
}

void SandboxPurchaseService::Initialize(IStoreListener* listener, const ConfigurationBuilder& builder) {
    ++m_initializeCalls;
    m_listener = listener;
    // The reason is copied into the closure, so changing the faults afterwards does not alter an
    // answer already queued. Returning here leaves the collection unbuilt, and a later call
    // without the fault can still fill it.
    if (m_faults.initialization) {
        const InitializationFailureReason reason = *m_faults.initialization;
        Later([this, reason] {
            if (m_listener)
                m_listener->OnInitializeFailed(reason);
        });
        return;
    }
    // The collection is built once: products handed out earlier stay valid.
    if (m_products.all().empty()) {
        for (const ConfiguredProduct& configured : builder.products()) {
            // For a repeated id the first configured entry wins.
            if (Find(configured.id))
                continue;
            Product product;
            product.definition.id = configured.id;
            product.definition.storeSpecificId = configured.id;
            // The store id falls back to the product's own id unless a non-empty id is given for
            // the sandbox store.
            for (const StoreSpecificId& sid : configured.storeIds)
                if (sid.store == kSandboxStore && !sid.id.empty())
                    product.definition.storeSpecificId = sid.id;
            product.definition.type = configured.type;
            product.definition.payout = configured.payout;
            product.definition.hasPayout = true;
            // The scan runs to the end, so the last catalogue entry with this id wins. A product
            // the catalogue lacks keeps the defaults of Product.
            for (const SandboxProduct& known : m_catalogue) {
                if (known.id != configured.id)
                    continue;
                product.title = known.title;
                product.priceText = known.priceText;
                product.availableToPurchase = known.available;
            }
            m_products.Mutable().push_back(std::move(product));
        }
    }
    // One available product is enough for success. The result is fixed now and captured by value,
    // whatever changes before delivery.
    bool any = false;
    for (Product& p : m_products.Mutable()) {
        if (m_faults.unavailable.count(p.definition.id))
            p.availableToPurchase = false;
        any = any || p.availableToPurchase;
    }
    Later([this, any] {
        if (!m_listener)
            return;
        if (any)
            m_listener->OnInitialized(this, this);
        else
            m_listener->OnInitializeFailed(InitializationFailureReason::NoProductsAvailable);
    });
}

// Looks the product up again by id, so the stored record decides and not the caller's copy. For an
// unknown id the listener is given a null product.
void SandboxPurchaseService::InitiatePurchase(const Product& requested) {
    Product* product = Find(requested.definition.id);
    auto fail = [this](const Product* p, PurchaseFailureReason reason) {
        Later([this, p, reason] {
            if (m_listener)
                m_listener->OnPurchaseFailed(p, reason);
        });
    };
    // The fault set is read here as well, so an id added after Initialize is refused at once.
    if (!product || !product->availableToPurchase || m_faults.unavailable.count(requested.definition.id)) {
        fail(product, PurchaseFailureReason::ProductUnavailable);
        return;
    }
    // A second request is refused and leaves the waiting confirmation as it is.
    if (m_confirming) {
        fail(product, PurchaseFailureReason::ExistingPurchasePending);
        return;
    }
    // Set before the hook runs, so that a hook may call AnswerConfirmation directly.
    m_confirming = product->definition.id;
    if (m_confirm)
        m_confirm(*product);
}

const Product* SandboxPurchaseService::PendingConfirmation() const {
    return m_confirming ? m_products.WithID(*m_confirming) : nullptr;
}

void SandboxPurchaseService::AnswerConfirmation(bool buy) {
    if (!m_confirming)
        return;
    Product* product = Find(*m_confirming);
    // Cleared before the result is delivered: a new purchase may start while this answer is still
    // queued, and a second answer to the same confirmation does nothing.
    m_confirming.reset();
    if (!product)
        return;
    PurchaseFailureReason reason = PurchaseFailureReason::UserCancelled;
    if (buy && !m_faults.declinePayments) {
        // The counter is shared by all instances, so receipts do not repeat within one run of the
        // process.
        static std::uint64_t s_transaction = 0;
        product->receipt = "sandbox-transaction-" + std::to_string(++s_transaction);
        Later([this, product] {
            if (m_listener)
                m_listener->ProcessPurchase(PurchaseEventArgs{product});
        });
        return;
    }
    if (buy)
        reason = PurchaseFailureReason::PaymentDeclined;
    Later([this, product, reason] {
        if (m_listener)
            m_listener->OnPurchaseFailed(product, reason);
    });
}

void SandboxPurchaseService::Input() {
    if (m_answers.empty())
        return;
    // An answer may start another request (queued for a later frame), so deliver from a copy.
    const std::uint64_t frame = m_runtime.FrameCount();
    std::vector<Answer> due;
    // Due answers are moved out in the order they were queued; the rest stay for a later frame.
    for (auto it = m_answers.begin(); it != m_answers.end();) {
        if (it->dueFrame <= frame) {
            due.push_back(std::move(*it));
            it = m_answers.erase(it);
        } else {
            ++it;
        }
    }
    for (Answer& a : due)
        a.deliver();
}

} // namespace Tolvane::Platform
