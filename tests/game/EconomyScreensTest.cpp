// What the item list and the bank screen show for each state of an item or a loan.

#include "engine/prefs/Prefs.h"
#include "game/BankScreen.h"
#include "game/ItemListScreen.h"

#include <gtest/gtest.h>

using namespace Tolvane;
using Offer = ItemListScreen::Offer;

namespace {

// Feeds hand-made items and lenders to the static functions behind the item list and bank screens
// and compares their results exactly, colour tags included, without building a scene or runtime.
// Prefs are cleared before each item case and before the lender test, so that stored state from
// one cannot colour the next; the items all share one asset name.
TEST(ItemListRows, OfferAndStatusFollowOwnershipEquipAndRank) {
    struct Case {
        const char* what;
        int cost;
        bool equipable;
        int inventory;
        bool equipped;
        bool purchasable;
        Offer offer;
        const char* status;
    };
    // An item that costs 0 counts as owned even with an inventory of 0 and purchasable off. In the
    // last row an owned item that cannot be worn gets the EQUIPPED offer, while its status still
    // says Owned.
    const Case cases[] = {
        {"free and worn", 0, true, 0, true, false, Offer::EQUIPPED, "<color=#7dff9a>Equipped</color>"},
        {"free, not worn", 0, true, 0, false, false, Offer::EQUIP, "<color=#7dff9a>Owned</color>"},
        {"bought", 300, true, 1, false, true, Offer::EQUIP, "<color=#7dff9a>Owned</color>"},
        {"for sale", 1300, true, 0, false, true, Offer::BUY, "<color=#ffd75a>1,300 coins</color>"},
        {"locked", 300, true, 0, false, false, Offer::LOCKED, "<color=#9aa0b8>Locked: rank 2</color>"},
        {"owned, nothing to wear", 50, false, 1, false, true, Offer::EQUIPPED,
         "<color=#7dff9a>Owned</color>"},
    };
    for (const Case& c : cases) {
        Engine::Prefs::DeleteAll();
        VirtualItem item;
        item.assetName = "thing";
        item.cost = c.cost;
        item.rank = 2;
        item.equipable = c.equipable;
        item.SetInventory(c.inventory);
        item.SetEquipped(c.equipped);
        item.SetPurchasable(c.purchasable);
        EXPECT_EQ(ItemListScreen::OfferFor(item), c.offer) << c.what;
        EXPECT_EQ(ItemListScreen::StatusText(item), c.status) << c.what;
    }
}

// One lender is changed step by step, so each expectation rests on the setters above it.
TEST(BankScreenRows, TermsLoanLineAndAmountSteps) {
    Engine::Prefs::DeleteAll();
    Lender lender;
    lender.displayName = "Shop";
    lender.rate = 0.05f;
    lender.term = 14;
    EXPECT_EQ(BankScreen::TermsText(lender), "5 % a day, 14 days to repay");
    lender.rate = 0.025f;
    EXPECT_EQ(BankScreen::TermsText(lender), "2.5 % a day, 14 days to repay");

    EXPECT_EQ(BankScreen::LoanText(lender), "No loan");
    lender.SetLoan(1200);
    EXPECT_EQ(BankScreen::LoanText(lender), "Owes 1,200 coins, due in 14 days");
    // The day set here is taken off the term: 14 - 13 leaves 1, written in the singular, and day
    // 14 leaves none, which already counts as past due.
    lender.SetLoanDay(13);
    EXPECT_EQ(BankScreen::LoanText(lender), "Owes 1,200 coins, due in 1 day");
    lender.SetLoanDay(14);
    EXPECT_EQ(BankScreen::LoanText(lender), "<color=#ff5a5a>Past due!</color> Owes 1,200 coins");

    // In the first three rows the step is a fifth of the maximum, for example 5000 / 5 = 1000,
    // which there exceeds the minimum of 500. The last two are the narrow ranges: 100 to 100 still
    // steps by 100, and 1 to 2 steps by 1.
    const struct {
        int min, max, step;
    } steps[] = {{50, 250, 50}, {200, 1000, 200}, {500, 5000, 1000}, {100, 100, 100}, {1, 2, 1}};
    for (const auto& s : steps) {
        lender.minLoanAmount = s.min;
        lender.maxLoanAmount = s.max;
        EXPECT_EQ(BankScreen::AmountStep(lender), s.step) << s.min << ".." << s.max;
    }
}

} // namespace
