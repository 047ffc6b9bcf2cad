// The "unlocked" panel names the level reached and what it made available; each level offers the
// store items of its rank.

#include "economy/VirtualItem.h"
#include "economy/VirtualStoreManager.h"
#include "engine/core/Runtime.h"
#include "engine/culture/Culture.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/RectTransform.h"
#include "game/LevelScreens.h"
#include "game/LevelUnlocks.h"
#include "game/NoticeDots.h"
#include "scores/NotificationManager.h"
#include "scores/PlayerStats.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Engine;
using namespace Tolvane;

// The panel fills its texts when it becomes active, so the test sets everything up while it is
// hidden and then shows it. The level comes from the saved preference, not from a call on the
// panel.
TEST(UnlockedPanel, NamesTheLevelAndWhatItUnlocked) {
    // The comma in "1,200" is the en-US digit grouping. The culture set here outlives the test
    // body, so the last line hands it back to the environment.
    Culture::SetCurrent("en-US");
    Prefs::DeleteAll();
    Prefs::SetInt(PlayerStats::USER_LEVEL_KEY, 1200);
    Runtime rt;
    SceneObject* panel = UI::CreateUIObject(rt, "unlocked", nullptr);
    // Hidden before the component is added, so the title, details and callback are all in place by
    // the first showing.
    panel->SetActive(false);
    auto* unlocked = panel->AddComponent<UnlockedPanel>();
    unlocked->title = UI::CreateUIObject(rt, "Title", panel)->AddComponent<UI::Text>();
    unlocked->details = UI::CreateUIObject(rt, "Details", panel)->AddComponent<UI::Text>();
    std::vector<int> asked;
    unlocked->unlockForLevel = [&asked](int level) {
        asked.push_back(level);
        return std::vector<std::string>{"Red ship", "Gold trail"};
    };
    panel->SetActive(true);
    EXPECT_EQ(unlocked->title->GetText(), "Level 1,200!");
    EXPECT_EQ(unlocked->details->GetText(), "New in the store: Red ship, Gold trail");
    EXPECT_EQ(asked, std::vector<int>{1200});

    panel->SetActive(false);
    // Without a callback the panel has no names to list and falls back to the general sentence.
    // Hiding and showing it again is what makes it rewrite the text.
    unlocked->unlockForLevel = nullptr;
    panel->SetActive(true);
    EXPECT_EQ(unlocked->details->GetText(), "A new level reached. Keep playing for more!");
    Culture::UseEnvironment();
}

TEST(LevelUnlocks, EachLevelOffersTheItemsOfItsRankOnce) {
    Prefs::DeleteAll();
    Runtime rt;
    auto* store = rt.CreateObject("Store")->AddComponent<VirtualStoreManager>();
    // The store's list holds plain pointers, while this vector owns the items. Holding them
    // through unique_ptr keeps each address valid when the vector grows.
    std::vector<std::unique_ptr<VirtualItem>> catalogue;
    auto item = [&](std::string name, std::string category, int rank) {
        auto i = std::make_unique<VirtualItem>();
        i->assetName = name;
        i->displayName = name;
        i->category = std::move(category);
        i->rank = rank;
        store->items.push_back(i.get());
        catalogue.push_back(std::move(i));
    };
    item("Blue", "theme", 1);
    item("Red", "theme", 2);
    item("Piano", "music", 2);
    item("Gold", "theme", 3);
    using Names = std::vector<std::string>;
    // Level 0 already opens rank 1. Level 2 then adds just the two rank 2 items, because Blue was
    // offered by the earlier call, and Gold at rank 3 stays closed.
    EXPECT_EQ(OfferItemsUpTo(0), Names{"Blue"}) << "the first tier from the start";
    EXPECT_EQ(OfferItemsUpTo(2), (Names{"Red", "Piano"}));
    EXPECT_EQ(OfferItemsUpTo(2), Names{}) << "offered once";
    EXPECT_TRUE(catalogue[2]->Purchasable());
    EXPECT_FALSE(catalogue[3]->Purchasable());
}

TEST(LevelUnlocks, ItemsNewlyOfferedRaiseTheStoreNotice) {
    Prefs::DeleteAll();
    Runtime rt;
    SceneObject* services = rt.CreateObject("Services");
    auto* store = services->AddComponent<VirtualStoreManager>();
    auto* notices = services->AddComponent<NotificationManager>();
    std::vector<std::unique_ptr<VirtualItem>> catalogue;
    for (int rank : {1, 2}) {
        auto i = std::make_unique<VirtualItem>();
        i->assetName = i->displayName = "Item" + std::to_string(rank);
        i->category = "theme";
        i->rank = rank;
        store->items.push_back(i.get());
        catalogue.push_back(std::move(i));
    }
    // The steps share one store, so their order matters: the second call at level 1 finds nothing
    // new, and level 3 finds nothing because the highest rank here is 2.
    const struct {
        int level;
        bool notice;
    } steps[] = {{1, true}, {1, false}, {2, true}, {3, false}};
    for (const auto& step : steps) {
        // Cleared before each step, so a notice seen afterwards can only come from this step's
        // call.
        notices->Reset(kStoreNotice);
        OfferItemsUpTo(step.level);
        EXPECT_EQ(notices->IsSet(kStoreNotice), step.notice) << "level " << step.level;
    }
}
