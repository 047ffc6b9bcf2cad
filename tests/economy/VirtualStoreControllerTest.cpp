// The plain item list: rows in catalogue order named after their items, rebuilt on every enabling,
// and the picked item bought or announced.

#include "economy/VirtualStoreController.h"
#include "economy/VirtualStoreManager.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectTemplate.h"
#include "framework/PanelManager.h"
#include "tests/economy/EconomyScene.h"

#include <memory>

namespace {

using namespace Tolvane;
using Engine::SceneObject;

// Sets up a music list whose items are neither in cost nor in name order, which tells catalogue
// order from a sorted one. As the list starts inactive, tests choose when its rows are built.
class TrackListScene : public EconomyTest::EconomyScene {
protected:
    TrackListScene() {
        const struct {
            const char* name;
            // Silver costs 1200 so that the grouping of thousands becomes visible in the cost
            // column.
            int cost;
        } catalogue[] = {{"gold", 300}, {"free", 0}, {"silver", 1200}, {"bronze", 100}};
        for (const auto& entry : catalogue) {
            auto item = std::make_unique<VirtualItem>();
            item->assetName = entry.name;
            // Differs from assetName, so the tests can tell that rows are named by one and
            // labelled with the other.
            item->displayName = std::string("Track ") + entry.name;
            item->description = std::string("About ") + entry.name;
            item->category = "music";
            item->cost = entry.cost;
            item->equipable = true;
            items.push_back(std::move(item));
        }
        Engine::Runtime::BuildScope scope(rt);
        SceneObject* services = rt.CreateObject("Services");
        store = services->AddComponent<VirtualStoreManager>();
        for (auto& item : items)
            store->items.push_back(item.get());
        panels = services->AddComponent<PanelManager>();
        mainPanel = rt.CreateObject("main");
        // Closed at first, so that its state shows whether a pick opened it.
        mainPanel->SetActive(false);
        panels->panels = {mainPanel};
        rowTemplate = Engine::MakeTemplate("Row", [](SceneObject& o) {
            for (const char* text : {"name", "description", "cost"})
                Engine::Runtime::Current().CreateObject(text, &o)->AddComponent<Engine::UI::Text>();
        });
        list = rt.CreateObject("List");
        list->SetActive(false);
        header = rt.CreateObject("Header", list);
        controller = list->AddComponent<VirtualStoreController>();
        controller->itemCategory = "music";
        // Rows are created beside the header and the template, both of which have to outlast a
        // rebuild.
        controller->scrollViewContent = list;
        controller->header = header;
        controller->itemTemplate = rt.Instantiate(*rowTemplate, list);
        controller->OnSelectedItem.AddListener([this](VirtualItem* item) {
            // Stores the panel's state at the moment of the event. If the main panel were opened
            // first, the entry would read "free after main" and the comparison would fail.
            selected.push_back(item->assetName + (mainPanel->ActiveSelf() ? " after main" : ""));
        });
    }

    std::vector<std::string> Column(const char* field) const {
        std::vector<std::string> out;
        // Texts of the inactive template are not returned, so the entries line up with the rows.
        for (Engine::UI::Text* t : list->GetComponentsInChildren<Engine::UI::Text>())
            if (t->GetSceneObject()->Name() == field)
                out.push_back(t->GetText());
        return out;
    }
    std::vector<std::string> RowNames() const {
        std::vector<std::string> out;
        // Looks at direct children only. The active check leaves out the template, and the header,
        // which is active, is excluded by its address.
        for (Engine::Transform* child : list->GetTransform().Children())
            if (child->GetSceneObject().ActiveSelf() && &child->GetSceneObject() != header)
                out.push_back(child->GetSceneObject().Name());
        return out;
    }

    Engine::LogCapture log;
    // Owns the items that the store, and the pointers passed to the listener, refer to.
    std::vector<std::unique_ptr<VirtualItem>> items;
    VirtualStoreManager* store = nullptr;
    PanelManager* panels = nullptr;
    SceneObject* mainPanel = nullptr;
    Engine::TemplateRef rowTemplate;
    SceneObject* list = nullptr;
    SceneObject* header = nullptr;
    VirtualStoreController* controller = nullptr;
    std::vector<std::string> selected;
};

TEST_F(TrackListScene, RowsKeepCatalogueOrderAreNamedAfterTheirItemsAndAreBuiltOncePerEnabling) {
    // With the activation after the loop this makes four enablings.
    for (int i = 0; i < 3; ++i) {
        list->SetActive(true);
        list->SetActive(false);
    }
    list->SetActive(true);
    // Gold at 300 comes before free at 0, so the rows are not sorted by cost.
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"gold", "free", "silver", "bronze"}));
    EXPECT_EQ(Column("name"),
              (std::vector<std::string>{"Track gold", "Track free", "Track silver", "Track bronze"}));
    EXPECT_EQ(Column("description")[2], "About silver");
    // Plain amounts without a currency sign, grouped by the en-US culture the scene sets: 1200
    // becomes "1,200".
    EXPECT_EQ(Column("cost"), (std::vector<std::string>{"300", "0", "1,200", "100"}));
    EXPECT_FALSE(header->IsDestroyed());
    EXPECT_FALSE(controller->itemTemplate->ActiveSelf());
    // Six children; keeping the rows of all four enablings would give 2 + 16 = 18.
    EXPECT_EQ(list->GetTransform().ChildCount(), 2u + 4u);
}

TEST_F(TrackListScene, PickingAnOwnedItemAnnouncesItThenOpensTheMainPanel) {
    list->SetActive(true);
    // An item that costs 0 counts as owned, so picking it goes straight to selection and no box
    // appears.
    controller->PickItem("free");
    // The index follows catalogue order, where free comes second.
    EXPECT_EQ(controller->CurrentIndex(), 1);
    EXPECT_EQ(selected, (std::vector<std::string>{"free"})) << "announced before the panel opens";
    EXPECT_TRUE(mainPanel->ActiveSelf());
    EXPECT_FALSE(BoxOpen());
}

TEST_F(TrackListScene, PickingAnItemNotOwnedBuysItAndAnnouncesNothing) {
    list->SetActive(true);
    BankManager::SetBank(500);
    // Gold is not owned yet, so the pick leads to the confirmation box instead of an announcement.
    controller->PickItem("gold");
    ASSERT_TRUE(BoxOpen());
    EXPECT_EQ(BoxText(), VirtualStoreManager::ConfirmText(*items[0]));
    box->OnOk();
    // Confirming takes 300 from 500.
    EXPECT_EQ(BankManager::Bank(), 200);
    // A completed purchase does not select the item: no event is raised and the main panel stays
    // closed until it is picked again.
    EXPECT_TRUE(selected.empty());
    EXPECT_FALSE(mainPanel->ActiveSelf());
    controller->PickItem("gold"); // now owned
    // One entry from two picks, so the first pick was not announced late.
    EXPECT_EQ(selected, (std::vector<std::string>{"gold"}));
}

TEST_F(TrackListScene, SelectingWithNothingPickedOrAnUnknownNameOnlyLogs) {
    list->SetActive(true);
    // Nothing has been picked since the list opened, so there is no current item to select.
    controller->SelectItem();
    controller->PickItem("nowhere");
    // The unknown name must not leave a current item behind.
    EXPECT_EQ(controller->CurrentItem(), nullptr);
    EXPECT_TRUE(selected.empty());
    EXPECT_FALSE(BoxOpen());
    EXPECT_FALSE(mainPanel->ActiveSelf());
    // Comparing the whole list shows that each call logs one warning, in call order, and that
    // building the rows logs none.
    EXPECT_EQ(log.Texts(Engine::LogLevel::Warning),
              (std::vector<std::string>{"VirtualStoreController: no item is picked",
                                        "VirtualStoreController: no item 'nowhere' in category 'music'"}));
}

} // namespace
