/*
 * Builds the rows of an item list from a template and wires their buttons to the store. Refresh
 * clears the old rows, fetches the category again and generates new ones, so the texts and button
 * states are those of the moment of the rebuild. A successful purchase comes back through
 * OnPurchaseItem, which runs Refresh once more. ClearRows and MakeRow carry no panel state and
 * also serve VirtualStoreController.
 */
#include "economy/VirtualItemPanel.h"

#include "engine/core/Runtime.h"
#include "engine/culture/Culture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace Tolvane {

using Engine::SceneObject;

// A null keep pointer matches no child, so a list without a header can pass its empty handle.
void ClearRows(SceneObject* content, const SceneObject* keepA, const SceneObject* keepB) {
    if (!content)
        return;
    // The children are collected first so that the walk over the child list is finished before any
    // of them is destroyed.
    std::vector<SceneObject*> doomed;
    for (Engine::Transform* child : content->GetTransform().Children()) {
        SceneObject* obj = &child->GetSceneObject();
        if (obj != keepA && obj != keepB)
            doomed.push_back(obj);
    }
    for (SceneObject* obj : doomed)
        Engine::Runtime::Current().DestroyImmediate(obj);
}

SceneObject* MakeRow(const SceneObject& rowTemplate, SceneObject* content) {
    SceneObject* row = Engine::Runtime::Current().Instantiate(rowTemplate);
    if (!row)
        return nullptr;
    row->SetActive(true);
    if (content)
        row->GetTransform().SetParent(&content->GetTransform());
    // The reset follows the parenting because local values are relative to the parent; the row
    // then starts at the content's origin, unrotated and at full scale.
    row->GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    row->GetTransform().SetLocalRotation(Engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
    row->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    return row;
}

void VirtualItemPanel::OnEnable() {
    Refresh();
}

void VirtualItemPanel::Refresh() {
    ClearItems();
    if (VirtualStoreManager* store = VirtualStoreManager::Instance())
        Generate(store->GetItems(itemCategory));
}

void VirtualItemPanel::ClearItems() {
    ClearRows(scrollViewContent.Get(), itemTemplate.Get(), header.Get());
}

// Only adds rows: call ClearItems first, as Refresh does, or the old rows stay beside the new
// ones.
void VirtualItemPanel::Generate(const std::vector<VirtualItem*>& items) {
    if (!itemTemplate)
        return;
    std::vector<VirtualItem*> sorted;
    for (VirtualItem* item : items)
        if (item)
            sorted.push_back(item);
    // A stable sort keeps catalogue order among equal prices: costs 50, 0, 50 become 0, then the
    // first 50, then the second.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const VirtualItem* a, const VirtualItem* b) { return a->cost < b->cost; });
    // The purchase callback can run long after the click, once the confirmation box is answered,
    // so it holds a handle it can test instead of a bare `this`.
    Engine::Handle<VirtualItemPanel> self = this;
    for (VirtualItem* item : sorted) {
        SceneObject* row = MakeRow(*itemTemplate.Get(), scrollViewContent.Get());
        if (!row)
            break;
        for (Engine::UI::Text* text : row->GetComponentsInChildren<Engine::UI::Text>()) {
            const std::string& name = text->GetSceneObject()->Name();
            if (name == "displayname")
                text->SetText(item->displayName);
            else if (name == "description")
                text->SetText(item->description);
            else if (name == "cost")
                text->SetText(Engine::Culture::Format("{0:C0}", item->cost));
            else if (name == "inventory")
                text->SetText(item->Inventory() <= 0 ? std::string("-")
                                                     : Engine::Culture::Format("{0:N0}", item->Inventory()));
        }
        for (Engine::UI::Image* image : row->GetComponentsInChildren<Engine::UI::Image>())
            if (image->GetSceneObject()->Name() == "icon")
                image->SetSprite(item->icon);
        const bool owned = item->Purchased();
        for (Engine::UI::Button* button : row->GetComponentsInChildren<Engine::UI::Button>()) {
            const std::string& name = button->GetSceneObject()->Name();
            if (name == "buy") {
                button->SetInteractable(!owned);
                // Captures the item pointer itself, so catalogue items must outlive the rows.
                button->onClick.AddListener([self, item] {
                    if (VirtualStoreManager* store = VirtualStoreManager::Instance())
                        store->PurchaseItem(item, [self](PurchaseResult r) {
                            if (self)
                                self->OnPurchaseItem(r);
                        });
                });
            } else if (name == "sell") {
                button->SetInteractable(owned); // selling is not offered yet
            } else if (name == "equip") {
                button->SetInteractable(owned && item->equipable);
                button->onClick.AddListener([item] {
                    if (VirtualStoreManager* store = VirtualStoreManager::Instance())
                        store->EquipItem(item);
                });
            }
        }
    }
    // Hiding the template does not hide later copies, since MakeRow activates each one.
    itemTemplate->SetActive(false);
}

// Success arrives from the confirmation box, after the click. ITEM_ALREADY_PURCHASED arrives
// during the click itself, when a refresh would destroy the very button being handled.
void VirtualItemPanel::OnPurchaseItem(PurchaseResult result) {
    if (result == PurchaseResult::PURCHASE_SUCCESSFUL)
        Refresh();
}

} // namespace Tolvane
