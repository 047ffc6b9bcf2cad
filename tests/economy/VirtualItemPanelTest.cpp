// The item list: rows by cost, rebuilt on every enabling and after a purchase, buttons by ownership.

#include "economy/VirtualItemPanel.h"
#include "economy/VirtualStoreManager.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/ui/Button.h"
#include "tests/economy/EconomyScene.h"

#include <memory>

namespace {

using namespace Tolvane;
using Engine::SceneObject;

// Holds four items listed out of cost order, so that sorted rows cannot come about by chance. The
// list starts inactive, and activating it builds the rows.
class ItemPanelScene : public EconomyTest::EconomyScene {
protected:
    ItemPanelScene() {
        const struct {
            const char* name;
            int cost;
            // "free" costs nothing and counts as owned without a purchase, but it is not
            // equipable, so it shows that owning alone does not enable the equip button.
            bool equipable;
        } catalogue[] = {
            {"gold", 300, true}, {"free", 0, false}, {"silver", 200, true}, {"bronze", 100, true}};
        for (const auto& entry : catalogue) {
            auto item = std::make_unique<VirtualItem>();
            // Both names are the same, so a row can be looked up by the item's name.
            item->assetName = item->displayName = entry.name;
            item->category = "theme";
            item->cost = entry.cost;
            item->equipable = entry.equipable;
            items.push_back(std::move(item));
        }
        Engine::Runtime::BuildScope scope(rt);
        store = rt.CreateObject("Store")->AddComponent<VirtualStoreManager>();
        // The store gets plain pointers; items keeps ownership.
        for (auto& item : items)
            store->items.push_back(item.get());
        rowTemplate = Engine::MakeTemplate("Row", [](SceneObject& o) {
            for (const char* text : {"displayname", "description", "cost", "inventory"})
                Engine::Runtime::Current().CreateObject(text, &o)->AddComponent<Engine::UI::Text>();
            for (const char* button : {"buy", "sell", "equip"})
                Engine::Runtime::Current().CreateObject(button, &o)->AddComponent<Engine::UI::Button>();
        });
        list = rt.CreateObject("List");
        list->SetActive(false);
        header = rt.CreateObject("Header", list);
        panel = list->AddComponent<VirtualItemPanel>();
        panel->itemCategory = "theme";
        // The list is the panel's own object and the parent of the rows, so a rebuild has to spare
        // the header and template that live there too.
        panel->scrollViewContent = list;
        panel->header = header;
        panel->itemTemplate = rt.Instantiate(*rowTemplate, list);
    }

    // The rows' texts named `field`, in list order.
    std::vector<std::string> Column(const char* field) const {
        std::vector<std::string> out;
        // The inactive template carries the same text names but is not returned, so a column has
        // one entry per row.
        for (Engine::UI::Text* t : list->GetComponentsInChildren<Engine::UI::Text>())
            if (t->GetSceneObject()->Name() == field)
                out.push_back(t->GetText());
        return out;
    }
    // Finds the row by its displayed name first and then the button inside it, or returns null. A
    // purchase rebuilds the rows, so look a button up again afterwards instead of keeping the
    // pointer.
    Engine::UI::Button* RowButton(const std::string& item, const char* name) const {
        for (Engine::Transform* row : list->GetTransform().Children())
            for (Engine::UI::Text* t : row->GetSceneObject().GetComponentsInChildren<Engine::UI::Text>())
                if (t->GetSceneObject()->Name() == "displayname" && t->GetText() == item)
                    for (Engine::UI::Button* b :
                         row->GetSceneObject().GetComponentsInChildren<Engine::UI::Button>())
                        if (b->GetSceneObject()->Name() == name)
                            return b;
        return nullptr;
    }

    std::vector<std::unique_ptr<VirtualItem>> items;
    VirtualStoreManager* store = nullptr;
    Engine::TemplateRef rowTemplate;
    SceneObject* list = nullptr;
    SceneObject* header = nullptr;
    VirtualItemPanel* panel = nullptr;
};

TEST_F(ItemPanelScene, RowsAreSortedByCostAndBuiltOncePerEnabling) {
    // Two rounds and the final activation make three enablings, so leftover rows would show up as
    // repeats.
    for (int i = 0; i < 2; ++i) {
        list->SetActive(true);
        list->SetActive(false);
    }
    list->SetActive(true);
    EXPECT_EQ(Column("displayname"), (std::vector<std::string>{"free", "bronze", "silver", "gold"}));
    EXPECT_EQ(Column("cost"), (std::vector<std::string>{"$0", "$100", "$200", "$300"}));
    // Nothing has been bought, and "free" shows a dash too although it counts as owned.
    EXPECT_EQ(Column("inventory"), (std::vector<std::string>{"-", "-", "-", "-"}));
    EXPECT_FALSE(header->IsDestroyed());
    // Six children in all. Without clearing, three builds of four rows would leave 2 + 12 = 14.
    EXPECT_EQ(list->GetTransform().ChildCount(), 2 + 4); // header, template and one row per item
    EXPECT_FALSE(panel->itemTemplate->ActiveSelf());
}

TEST_F(ItemPanelScene, ButtonsFollowOwnershipAndAPurchaseRebuildsTheRows) {
    list->SetActive(true);
    struct Case {
        const char* item;
        bool buy, sell, equip;
    };
    // "free" is owned and can be sold but not bought again; "bronze" is not owned, so buying is
    // its one enabled action.
    const Case before[] = {{"free", false, true, false}, {"bronze", true, false, false}};
    for (const Case& c : before) {
        SCOPED_TRACE(c.item);
        EXPECT_EQ(RowButton(c.item, "buy")->Interactable(), c.buy);
        EXPECT_EQ(RowButton(c.item, "sell")->Interactable(), c.sell);
        EXPECT_EQ(RowButton(c.item, "equip")->Interactable(), c.equip);
    }
    BankManager::SetBank(150);
    // The click opens the confirmation box; confirming it completes the purchase, 150 - 100 = 50.
    RowButton("bronze", "buy")->onClick.Invoke();
    ASSERT_TRUE(BoxOpen());
    box->OnOk();
    EXPECT_EQ(BankManager::Bank(), 50);
    // Looked up anew, so this reads the rebuilt row, where buying is off and equipping is on.
    EXPECT_FALSE(RowButton("bronze", "buy")->Interactable());
    EXPECT_TRUE(RowButton("bronze", "equip")->Interactable());
    // Bronze is second in cost order, hence index 1.
    EXPECT_EQ(Column("inventory")[1], "1");
    // Still four, so the rebuild replaced the rows and did not append to them.
    EXPECT_EQ(Column("displayname").size(), 4u);
}

} // namespace
