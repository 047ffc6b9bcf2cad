// Coin packs through the sandbox store: the manager's answers and log lines, the panel's credit and
// messages, and the product catalogue's checks.

#include "audio/AudioManager.h"
#include "economy/ProductCatalog.h"
#include "economy/StoreManager.h"
#include "economy/StorePanel.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/ui/Button.h"
#include "platform/SandboxPurchaseService.h"
#include "tests/economy/EconomyScene.h"

#include <climits>
#include <memory>

namespace {

using namespace Tolvane;
using Platform::PayoutType;

// Builds a catalogue entry whose store-specific id differs from its own id. For "half" it is
// "gp.half", which lets the tests see which of the two a lookup or a log line uses.
StoreItem Pack(const std::string& id, PayoutType type, double quantity) {
    StoreItem item;
    item.id = id;
    item.name = id + " pack";
    item.googlePlayStore = "gp." + id;
    item.payout = {type, "", quantity};
    return item;
}

// Joins a store manager and a pack panel to a sandbox purchase service. Initialisation and
// confirmed purchases are answered in later frames, so tests step Frames before they look at
// results. Requests refused on the spot are answered within the call.
class StoreScene : public EconomyTest::EconomyScene {
protected:
    StoreScene() {
        // The store's state is static and outlives a manager, so it is cleared before building and
        // again on teardown; otherwise a test would inherit an initialised store.
        StoreManager::ResetShared();
        Engine::Runtime::BuildScope scope(rt);
        manager = rt.CreateObject("Store")->AddComponent<StoreManager>();
        // The quantities probe the conversion to an int balance: 100.5 has a fraction, 1e12
        // exceeds INT_MAX, and 50 belongs to a payout that is not currency.
        manager->products = {Pack("half", PayoutType::Currency, 100.5),
                             Pack("huge", PayoutType::Currency, 1e12), Pack("badge", PayoutType::Item, 50.0)};
        // Registered as persistent so that it can be told apart from the listener the panel adds
        // in code.
        manager->OnStorePurchase.AddPersistentListener([this](bool ok, const Platform::Product* product) {
            // The product is null when a request fails before a product is found, so it is tested
            // before its id is read.
            answers.push_back({ok, product ? product->definition.id : "none"});
            // Notes whether a failure line was already logged at the moment of the event, which
            // fixes the order of event and log.
            loggedBeforeRaise.push_back(log.Contains("FAIL"));
        });
        manager->OnStoreInitialized.AddPersistentListener([this](bool ok) { ready.push_back(ok); });
        Engine::SceneObject* screen = rt.CreateObject("Screen");
        waiting = rt.CreateObject("Waiting");
        waiting->SetActive(false);
        panelObject = rt.CreateObject("PackList", screen);
        panel = panelObject->AddComponent<StorePanel>();
        // The panel's object is also its scroll content, so the rows and the row template are
        // siblings beneath it.
        panel->scrollViewContent = panelObject;
        panel->waitingPanel = waiting;
        // The builder runs at instantiation, so it takes the runtime current at that time to
        // create the child text.
        rowTemplate = Engine::MakeTemplate("Row", [](Engine::SceneObject& o) {
            o.AddComponent<Engine::UI::Button>();
            Engine::Runtime::Current().CreateObject("name", &o)->AddComponent<Engine::UI::Text>();
        });
        panel->itemTemplate = rt.Instantiate(*rowTemplate, panelObject);
    }
    ~StoreScene() override { StoreManager::ResetShared(); }

    // Steps at 60 frames a second. The default of three leaves room for answers that are deferred
    // to a later frame.
    void Frames(int n = 3) {
        for (int i = 0; i < n; ++i)
            rt.Step(1.0f / 60.0f);
    }
    // Rows built by the panel, in order.
    std::vector<Engine::SceneObject*> Rows() const {
        std::vector<Engine::SceneObject*> rows;
        // The template has a button as well but is inactive by then and is not returned, so three
        // products give three rows.
        for (Engine::UI::Button* b : panelObject->GetComponentsInChildren<Engine::UI::Button>())
            rows.push_back(b->GetSceneObject());
        return rows;
    }

    struct Answer {
        bool ok;
        std::string product;
        // Lets whole vectors of answers be compared, which checks their number and order as well
        // as their contents.
        bool operator==(const Answer&) const = default;
    };
    Engine::LogCapture log;
    // A member initialiser, so the service exists before the constructor body creates the manager
    // that uses it.
    Platform::SandboxPurchaseService sandbox{
        rt, {{"half", "Half", "$1", true}, {"huge", "Huge", "$2", true}, {"badge", "Badge", "$3", true}}};
    StoreManager* manager = nullptr;
    StorePanel* panel = nullptr;
    Engine::SceneObject* panelObject = nullptr;
    Engine::SceneObject* waiting = nullptr;
    Engine::TemplateRef rowTemplate;
    std::vector<Answer> answers;
    std::vector<bool> loggedBeforeRaise;
    std::vector<bool> ready;
};

TEST_F(StoreScene, InitialisesInALaterFrameAndListsTheProducts) {
    // No frame has run yet, so nothing may have been announced.
    EXPECT_TRUE(ready.empty());
    Frames();
    EXPECT_EQ(ready, std::vector<bool>{true});
    EXPECT_TRUE(StoreManager::IsInitialized());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "OnInitialized: PASS"));
    ASSERT_NE(StoreManager::Controller()->products().WithID("half"), nullptr);
    EXPECT_EQ(StoreManager::Controller()->products().WithID("half")->definition.storeSpecificId, "gp.half");
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 3u);
    // The text is the name from the manager's own product list, not the sandbox's title "Half".
    EXPECT_EQ(rows[0]->GetComponentInChildren<Engine::UI::Text>()->GetText(), "half pack");
    EXPECT_FALSE(panel->itemTemplate->ActiveSelf());
}

TEST_F(StoreScene, AnUnknownProductFailsBeforeItsLogLineAndThePanelSaysSo) {
    Frames();
    panel->Purchase("nope");
    // No frame is stepped between the call and this check: an unknown id is answered within the
    // call, without a product.
    EXPECT_EQ(answers, (std::vector<Answer>{{false, "none"}}));
    // The listener found no failure line yet, so the event is raised first and the line is written
    // afterwards.
    EXPECT_EQ(loggedBeforeRaise, std::vector<bool>{false});
    EXPECT_TRUE(log.Contains(
        "BuyProductID: FAIL. Not purchasing product, either is not found or is not available for purchase"));
    // The waiting panel must not stay up, since no answer from the store will follow to close it.
    EXPECT_FALSE(waiting->ActiveSelf());
    EXPECT_TRUE(BoxOpen());
    EXPECT_EQ(BoxText(), "Purchase Failed!");
}

TEST_F(StoreScene, BuyingBeforeTheStoreIsReadyFails) {
    // Frames has not been called, so initialisation is still outstanding and the request is turned
    // away at once.
    manager->BuyProductID("half");
    EXPECT_EQ(answers, (std::vector<Answer>{{false, "none"}}));
    EXPECT_EQ(loggedBeforeRaise, std::vector<bool>{false});
    EXPECT_TRUE(log.Contains("BuyProductID FAIL. Not initialized."));
}

TEST_F(StoreScene, AConfirmedPurchaseCreditsItsPayout) {
    struct Case {
        const char* id;
        int credited;
    };
    // Truncated toward zero; held at the int32 limit; a non-currency payout credits nothing.
    const Case cases[] = {{"half", 100}, {"huge", INT_MAX}, {"badge", 0}};
    Frames();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Reset per case, so that the balance equals this pack's credit; "huge" would otherwise
        // leave INT_MAX for "badge".
        BankManager::SetBank(0);
        answers.clear();
        panel->Purchase(c.id);
        // Until the store answers, the waiting panel takes the place of the pack list.
        EXPECT_TRUE(waiting->ActiveSelf());
        EXPECT_FALSE(panelObject->ActiveSelf());
        ASSERT_NE(sandbox.PendingConfirmation(), nullptr);
        EXPECT_EQ(sandbox.PendingConfirmation()->definition.id, c.id);
        sandbox.AnswerConfirmation(true);
        EXPECT_TRUE(answers.empty()); // the store answers in a later frame
        Frames();
        EXPECT_EQ(answers, (std::vector<Answer>{{true, c.id}}));
        // 100.5 becomes 100, and 1e12 stops at 2147483647 instead of overflowing the balance.
        EXPECT_EQ(BankManager::Bank(), c.credited);
        EXPECT_FALSE(waiting->ActiveSelf());
        EXPECT_EQ(BoxText(), "Purchase Successful!");
    }
    EXPECT_TRUE(log.Contains("Item Purchased: Product: half"));
    EXPECT_TRUE(log.Contains("adding payout: 100.5"));
    // The item payout of 50 succeeds as a purchase but must not reach the crediting step that
    // writes this line.
    EXPECT_FALSE(log.Contains("adding payout: 50"));
}

TEST_F(StoreScene, ACancelledOrDeclinedPurchaseFailsWithItsReason) {
    struct Case {
        bool declined;
        const char* line;
    };
    // The lines quote the store-specific id, while the recorded answers carry the product's own
    // id.
    const Case cases[] = {
        {false, "OnPurchaseFailed: FAIL. Product: 'gp.half', PurchaseFailureReason: UserCancelled"},
        {true, "OnPurchaseFailed: FAIL. Product: 'gp.half', PurchaseFailureReason: PaymentDeclined"}};
    Frames();
    for (const Case& c : cases) {
        answers.clear();
        sandbox.Faults().declinePayments = c.declined;
        panel->Purchase("half");
        // The flag does double duty. When false, the user cancels; when true, the user confirms
        // and the payment is then declined, so both failures are reached by the same path.
        sandbox.AnswerConfirmation(c.declined);
        Frames();
        // The product was found before the purchase failed, so its id is passed on, unlike for an
        // unknown id.
        EXPECT_EQ(answers, (std::vector<Answer>{{false, "half"}}));
        EXPECT_TRUE(log.Contains(c.line)) << c.line;
        EXPECT_EQ(BoxText(), "Purchase Failed!");
        EXPECT_EQ(BankManager::Bank(), 0);
    }
}

TEST_F(StoreScene, OpeningThePanelTwiceKeepsOneCodeAddedListener) {
    Frames();
    // Each round enables the panel again, which is when a second listener could pile up.
    for (int i = 0; i < 2; ++i) {
        panelObject->SetActive(false);
        panelObject->SetActive(true);
    }
    // The total less the persistent ones leaves those added in code. Two of them would make the
    // panel handle one purchase twice.
    EXPECT_EQ(manager->OnStorePurchase.ListenerCount() - manager->OnStorePurchase.PersistentListenerCount(),
              1u);
    EXPECT_EQ(manager->OnStorePurchase.PersistentListenerCount(), 1u);
    panel->Purchase("nope");
    EXPECT_EQ(answers.size(), 1u);
}

TEST_F(StoreScene, ALaterStoreManagerDoesNotInitialiseAgainButHearsThePurchases) {
    Frames();
    EXPECT_EQ(sandbox.InitializeCalls(), 1);
    // Destroys the manager but not the static store state, which the second manager is then
    // expected to find initialised.
    rt.Destroy(manager->GetSceneObject());
    Frames();
    StoreManager* second = nullptr;
    {
        Engine::Runtime::BuildScope scope(rt);
        second = rt.CreateObject("Store2")->AddComponent<StoreManager>();
    }
    std::vector<bool> heard;
    second->OnStorePurchase.AddPersistentListener(
        [&heard](bool ok, const Platform::Product*) { heard.push_back(ok); });
    Frames();
    // Still one call, although a new manager has started and frames have run since.
    EXPECT_EQ(sandbox.InitializeCalls(), 1);
    EXPECT_TRUE(StoreManager::IsInitialized());
    second->BuyProductID("half");
    sandbox.AnswerConfirmation(true);
    Frames();
    // The answer reaches the listeners of the manager that exists now, and it reaches them once.
    EXPECT_EQ(heard, std::vector<bool>{true});
}

TEST_F(StoreScene, AFailedInitialisationIsLoggedAndLaterBuysFail) {
    // Runs before the first frame, so the fixture's manager has not been initialised yet and gets
    // its answer from the failing service created next.
    StoreManager::ResetShared();
    Platform::SandboxPurchaseService failing{
        rt, {}, {Platform::InitializationFailureReason::PurchasingUnavailable, {}, false, 0}};
    Frames();
    EXPECT_EQ(ready, std::vector<bool>{false});
    EXPECT_TRUE(log.Contains("OnInitializeFailed InitializationFailureReason:PurchasingUnavailable"));
    // A failed initialisation leaves the store unready, so buying ends the same way as buying too
    // early.
    manager->BuyProductID("half");
    EXPECT_TRUE(log.Contains("BuyProductID FAIL. Not initialized."));
}

// The store with the scene's audio: a coin pack's success plays "win-loop" for three seconds.
class StoreSoundScene : public StoreScene {
protected:
    StoreSoundScene() {
        rt.AddSubsystem(&system);
        Engine::Runtime::BuildScope scope(rt);
        audio = rt.CreateObject("Audio")->AddComponent<AudioManager>();
        audio->poolSize = 2;
        // The 48000 samples last one second, shorter than the three seconds of sound, so the clip
        // has to loop.
        audio->audioClips = {
            {"win-loop", Engine::AudioClip::Create("win-loop", std::vector<float>(48000, 0.1f))}};
    }
    // system is destroyed before the base class's rt, so it is taken out of the runtime
    // beforehand.
    ~StoreSoundScene() override { rt.RemoveSubsystem(&system); }
    int Playing() const {
        int n = 0;
        for (const auto& h : audio->Pool())
            n += h->IsPlaying() ? 1 : 0;
        return n;
    }
    // Runs one purchase from request to answer, confirming it. The two frames count towards the
    // sound's playing time.
    void Buy(const char* id) {
        panel->Purchase(id);
        sandbox.AnswerConfirmation(true);
        Frames(2);
    }
    Engine::AudioSystem system;
    AudioManager* audio = nullptr;
};

TEST_F(StoreSoundScene, ACurrencyPackLoopsTheWinSoundForThreeSecondsAndOtherPayoutsPlayNothing) {
    Frames();
    // Bought first, while the pool is silent, so that a count of 0 proves this payout started
    // nothing.
    Buy("badge");
    EXPECT_EQ(BoxText(), "Purchase Successful!");
    EXPECT_EQ(Playing(), 0);
    Buy("half");
    EXPECT_EQ(Playing(), 1);
    // Three seconds are 180 frames. With the two in Buy, at most 172 have passed here, so the
    // sound is still on; the 20 that follow take it past 180.
    Frames(60 * 3 - 10);
    EXPECT_EQ(Playing(), 1) << "a one-second clip keeps looping";
    Frames(20);
    EXPECT_EQ(Playing(), 0);
}

TEST(ProductCatalog, TheShippedFileLoadsAndFaultsAreNamed) {
    const ProductCatalog shipped = LoadProductCatalog(TOLVANE_DATA_DIR "/products.json");
    // The message is evaluated only on failure, when the error list has a first entry to read.
    ASSERT_TRUE(shipped.Ok()) << shipped.errors.front();
    ASSERT_FALSE(shipped.products.empty());
    EXPECT_EQ(shipped.products[0].payout.type, PayoutType::Currency);

    struct Case {
        const char* entries;
        const char* fault;
    };
    const char* pack =
        R"({"id": "a", "name": "A", "type": "consumable", "payout": {"type": "currency", "quantity": 5}})";
    // Named strings, because the cases keep pointers into them; a temporary would be gone before
    // the loop reads it.
    const std::string twice = std::string(pack) + ", " + pack;
    // 65 characters is the shortest name over the limit of 64.
    const std::string longName = R"({"id": "a", "name": ")" + std::string(65, 'n') +
                                 R"(", "type": "consumable", "payout": {"type": "currency", "quantity": 5}})";
    // Each entry breaks one rule and leaves the rest valid. Products are numbered from 1, so the
    // repeated id is reported for product 2.
    const Case cases[] = {
        {R"({"name": "A", "type": "consumable", "payout": {"type": "currency", "quantity": 5}})",
         "p.json: product 1: missing \"id\""},
        {R"({"id": "a", "name": "A", "type": "gift", "payout": {"type": "currency", "quantity": 5}})",
         "p.json: product 1 \"a\": unknown \"type\" \"gift\""},
        {R"({"id": "a", "name": "A", "type": "consumable", "payout": {"type": "currency", "quantity": -1}})",
         "p.json: product 1 \"a\": payout \"quantity\" must be a number of at least 0"},
        {R"({"id": "a", "name": "A", "type": "consumable", "payout": {"type": "currency", "quantity": "5"}})",
         "p.json: product 1 \"a\": payout \"quantity\" must be a number of at least 0"},
        {twice.c_str(), "p.json: product 2 \"a\": duplicate id, product 1 has it already"},
        {longName.c_str(), "p.json: product 1 \"a\": \"name\" is 65 characters long, at most 64 allowed"},
        // Faults of the JSON itself: a number beyond a double, a key given twice.
        {R"({"id": "a", "name": "A", "type": "consumable", "payout": {"type": "currency", "quantity": 1e400}})",
         "p.json: not valid JSON: "},
        {R"({"id": "a", "id": "b", "name": "A", "type": "consumable", "payout": {"type": "currency", "quantity": 5}})",
         "p.json: key \"id\" is given twice"},
    };
    for (const Case& c : cases) {
        // The text is parsed directly; "p.json" serves as the name that error messages begin with.
        const ProductCatalog parsed =
            ParseProductCatalog(std::string(R"({"products": [)") + c.entries + "]}", "p.json");
        // Exactly one error, so a single fault must not set off further messages.
        ASSERT_EQ(parsed.errors.size(), 1u) << c.entries;
        // Finding the text at position 0 means the error starts with it. The invalid JSON case
        // needs this, as its expected text stops where the details begin.
        EXPECT_EQ(parsed.errors[0].rfind(c.fault, 0), 0u) << parsed.errors[0];
    }
}

} // namespace
