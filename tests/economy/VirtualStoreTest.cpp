// Items, the purchase with its confirmation, equipping and the reset operations.

#include "EconomyScene.h"

#include "economy/ThemeCatalog.h"
#include "economy/VirtualStoreManager.h"
#include "tests/engine/culture/CultureScope.h"

#include <memory>
#include <optional>

using EconomyTest::EconomyScene;
using Tolvane::BankManager;
using Tolvane::PurchaseResult;
using Tolvane::VirtualItem;

namespace {

// Each test gets a fresh store whose equip events are recorded in `equips`. The store lists its
// items by raw pointer, so `owned` has to keep every added item alive for as long as the store may
// look at it.
class Store : public EconomyScene {
protected:
    Store() {
        Engine::Runtime::BuildScope scope(rt);
        store = rt.CreateObject("Store")->AddComponent<Tolvane::VirtualStoreManager>();
        store->OnItemEquip.AddListener([this](VirtualItem* item) { equips.push_back(item->assetName); });
    }
    // Puts an item on sale without writing any saved flag or inventory, so a test starts from what
    // cost and rank alone imply. The returned pointer stays valid when `owned` grows, because only
    // the unique_ptr moves, not the item.
    VirtualItem* Add(const char* asset, const char* display, const char* category, int cost, int rank = 1,
                     bool equipable = true) {
        auto item = std::make_unique<VirtualItem>();
        item->assetName = asset;
        item->displayName = display;
        item->category = category;
        item->cost = cost;
        item->rank = rank;
        item->equipable = equipable;
        owned.push_back(std::move(item));
        store->items.push_back(owned.back().get());
        return owned.back().get();
    }
    void Buy(VirtualItem* item) {
        // Cleared first, so that an empty `result` afterwards means the callback has not run, not
        // that an earlier answer was left over.
        result.reset();
        store->PurchaseItem(item, [this](PurchaseResult r) { result = r; });
    }

    Tolvane::VirtualStoreManager* store = nullptr;
    std::vector<std::unique_ptr<VirtualItem>> owned;
    std::vector<std::string> equips;
    std::optional<PurchaseResult> result;
};

TEST_F(Store, AFreeItemIsOwnedOnAFreshInstall) {
    VirtualItem* free = Add("classic_theme", "Classic", "theme", 0);
    // No inventory was set, so the ownership comes from the cost of 0.
    EXPECT_TRUE(free->Purchased());
    Buy(free);
    EXPECT_EQ(result, PurchaseResult::ITEM_ALREADY_PURCHASED);
    EXPECT_FALSE(BoxOpen());
    store->EquipItem(free);
    EXPECT_TRUE(free->Equipped());
    EXPECT_EQ(equips, std::vector<std::string>{"classic_theme"});
}

TEST_F(Store, BuyingWithExactlyTheCostConfirmsThenChargesOnce) {
    VirtualItem* night = Add("night_theme", "Night", "theme", 300);
    BankManager::SetBank(300);
    // Drops what was recorded up to here, so the later comparison sees the charge alone: 300 - 300
    // gives one "bank=0".
    updates.clear();
    Buy(night);
    EXPECT_TRUE(BoxOpen());
    EXPECT_EQ(BoxText(), "Purchase <color=\"lime\">Night</color> for $300 credits?");
    EXPECT_FALSE(result.has_value());
    box->OnOk();
    EXPECT_EQ(result, PurchaseResult::PURCHASE_SUCCESSFUL);
    EXPECT_EQ(BankManager::Bank(), 0);
    EXPECT_EQ(updates, std::vector<std::string>{"bank=0"});
    EXPECT_EQ(night->Inventory(), 1);
    Buy(night); // bought once
    EXPECT_EQ(result, PurchaseResult::ITEM_ALREADY_PURCHASED);
}

TEST_F(Store, ShortFundsAnswerAtOnceWithTheAssetName) {
    VirtualItem* night = Add("night_theme", "Night", "theme", 300);
    // One credit below the cost. Together with the test above, where 300 buys for 300, this pins
    // the limit as balance >= cost.
    BankManager::SetBank(299);
    Buy(night);
    EXPECT_EQ(result, PurchaseResult::INSUFFICIENT_FUNDS);
    // This box is only a notice: the answer has already been given while it is still open. Its
    // text uses the asset name, where the confirmation uses the display name.
    EXPECT_TRUE(BoxOpen());
    EXPECT_EQ(BoxText(), "Not enough credits to purchase <color=\"red\">night_theme</color>");
    EXPECT_EQ(Engine::Runtime::Current().TimeScale(), 1.0f);
}

TEST_F(Store, CancelOrAFallenBalanceChargesNothingAndAnswersNothing) {
    VirtualItem* night = Add("night_theme", "Night", "theme", 300);
    BankManager::SetBank(500);
    Buy(night);
    box->OnCancel();
    EXPECT_FALSE(result.has_value());
    EXPECT_EQ(BankManager::Bank(), 500);

    Buy(night);
    // The balance is checked again on OK: 500 was enough to open the box, but 100 no longer covers
    // 300, so the purchase ends without a charge or an answer.
    BankManager::SetBank(100); // spent elsewhere while the box was open
    box->OnOk();
    EXPECT_FALSE(result.has_value());
    EXPECT_EQ(BankManager::Bank(), 100);
    EXPECT_EQ(night->Inventory(), 0);
}

TEST_F(Store, EquippedFlagsReadOnlyAnExactOne) {
    VirtualItem* badge = Add("badge", "Badge", "misc", 0, 1, false);
    badge->SetEquipped(true);
    // The default of -1 tells a stored 0 from a missing key: SetEquipped(true) on an item that is
    // not equipable does write, but writes 0.
    EXPECT_EQ(Engine::Prefs::GetInt("virtualitem.badge.equipped", -1), 0);
    store->EquipItem(badge);
    EXPECT_TRUE(equips.empty());
    VirtualItem* theme = Add("theme", "Theme", "theme", 0);
    // Any stored number other than 1 reads as false, so 2 does not count as set, although it is
    // not zero.
    Engine::Prefs::SetInt("virtualitem.theme.equipped", 2);
    EXPECT_FALSE(theme->Equipped());
    Engine::Prefs::SetInt("virtualitem.theme.purchasable", 2);
    EXPECT_FALSE(theme->Purchasable());
    VirtualItem* priced = Add("priced", "Priced", "theme", 10);
    store->EquipItem(priced); // not owned
    EXPECT_FALSE(priced->Equipped());
}

TEST_F(Store, ListsLookupsAndResets) {
    // Two items share a display name to show which one a lookup returns, and the ranks 1, 2, 2
    // separate `a` from the others.
    VirtualItem* a = Add("a", "Same", "ship", 10, 1);
    VirtualItem* b = Add("b", "Same", "ship", 20, 2);
    VirtualItem* c = Add("c", "Other", "ship", 30, 2);
    Add("d", "Tune", "music", 0, 2);
    EXPECT_EQ(store->GetItem("Same"), a); // by displayName, first wins
    EXPECT_EQ(store->GetItem("b"), nullptr);
    EXPECT_EQ(store->GetItems("ship"), (std::vector<VirtualItem*>{a, b, c}));
    EXPECT_TRUE(store->GetItems("Ship").empty());

    a->SetPurchasable(true);
    // This adds `b` and `c`, both of rank 2, and leaves `a` purchasable as set by hand. The music
    // item has rank 2 as well but stays out, because the category must match.
    store->SetPurchasable("ship", 2);
    EXPECT_EQ(store->GetPurchasableItems("ship"), (std::vector<VirtualItem*>{a, b, c}));
    EXPECT_TRUE(store->GetPurchasableItems("music").empty());

    b->SetInventory(1);
    b->SetEquipped(true);
    // Clears inventory and equipped but keeps the purchasable flag, which has its own reset below.
    store->ResetItems("ship");
    EXPECT_EQ(b->Inventory(), 0);
    EXPECT_FALSE(b->Equipped());
    EXPECT_TRUE(b->Purchasable());
    store->ResetPurchasable("ship");
    EXPECT_TRUE(store->GetPurchasableItems("ship").empty());
}

TEST_F(Store, PropertiesReadNumbersInTheCurrentCulture) {
    VirtualItem* item = Add("x", "X", "misc", 0);
    // The repeated "speed" shows that the first entry wins. "1e50" is a valid number but too large
    // for a float, so it gives the default, just as "fast" and a missing name do.
    item->properties = {{"speed", "1.5"}, {"speed", "9"}, {"grip", "1,5"}, {"name", "fast"}, {"big", "1e50"}};
    struct Case {
        const char* culture;
        const char* property;
        float expected;
    };
    for (const Case& c :
         {Case{"en-US", "speed", 1.5f}, Case{"en-US", "name", -1.0f}, Case{"en-US", "missing", -1.0f},
          Case{"de-DE", "grip", 1.5f}, Case{"de-DE", "name", -1.0f}, Case{"en-US", "big", -1.0f}}) {
        // Made anew for each row, so the number format of one case does not carry over into the
        // next.
        CultureTest::CultureScope culture(c.culture);
        EXPECT_EQ(item->GetFloat(c.property, -1.0f), c.expected) << c.culture << " " << c.property;
    }
    EXPECT_TRUE(item->HasProperty("grip"));
    EXPECT_FALSE(item->HasProperty("Grip"));
}

TEST_F(Store, OneItemOfASlotIsEquipped) {
    VirtualItem* classic = Add("classic", "Classic", "theme", 0);
    VirtualItem* night = Add("night", "Night", "theme", 300);
    EXPECT_EQ(Tolvane::EquipDefault(*store, "theme"), classic);
    Tolvane::EquipOnly(*store, night); // not owned yet
    EXPECT_EQ(Tolvane::EquippedItem(*store, "theme"), classic);
    // Inventory alone makes a priced item owned; no purchase has to run.
    night->SetInventory(1);
    Tolvane::EquipOnly(*store, night);
    EXPECT_FALSE(classic->Equipped());
    EXPECT_EQ(Tolvane::EquippedItem(*store, "theme"), night);
    EXPECT_EQ(Tolvane::EquipDefault(*store, "theme"), night);
    // Two events for four calls: the refused EquipOnly raises none, and neither does the second
    // EquipDefault, which finds `night` equipped and just returns it.
    EXPECT_EQ(equips, (std::vector<std::string>{"classic", "night"}));
}

} // namespace
