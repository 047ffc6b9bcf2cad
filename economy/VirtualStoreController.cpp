/*
 * Lists one category and carries the player's pick to its result. Enabling rebuilds the rows from
 * the list cached by Items, and PickItem searches that same list, sets the current item and index
 * together, and passes on to SelectItem. SelectItem either starts a purchase or announces the item
 * and opens the main panel.
 */
#include "economy/VirtualStoreController.h"

#include "economy/VirtualItemPanel.h"
#include "economy/VirtualStoreManager.h"
#include "engine/core/Log.h"
#include "engine/culture/Culture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/PanelManager.h"

namespace Tolvane {

// The first call fixes the list: a later change of itemCategory or of the catalogue is not seen.
// An empty result is cached too, so the store must exist before the first call.
const std::vector<VirtualItem*>& VirtualStoreController::Items() {
    if (!_items) {
        VirtualStoreManager* store = VirtualStoreManager::Instance();
        _items = store ? store->GetItems(itemCategory) : std::vector<VirtualItem*>{};
    }
    return *_items;
}

void VirtualStoreController::OnEnable() {
    ClearItems();
    Generate(Items());
}

void VirtualStoreController::ClearItems() {
    ClearRows(scrollViewContent.Get(), itemTemplate.Get(), header.Get());
}

void VirtualStoreController::Generate(const std::vector<VirtualItem*>& items) {
    if (!itemTemplate)
        return;
    for (VirtualItem* item : items) {
        if (!item)
            continue;
        Engine::SceneObject* row = MakeRow(*itemTemplate.Get(), scrollViewContent.Get());
        if (!row)
            break;
        // The row carries the asset name, the same key PickItem searches by, so a click handler
        // can pass the row's name on.
        row->SetName(item->assetName);
        for (Engine::UI::Text* text : row->GetComponentsInChildren<Engine::UI::Text>()) {
            const std::string& name = text->GetSceneObject()->Name();
            if (name == "name")
                text->SetText(item->displayName);
            else if (name == "description")
                text->SetText(item->description);
            else if (name == "cost")
                text->SetText(Engine::Culture::Format("{0:N0}", item->cost));
        }
        for (Engine::UI::Image* image : row->GetComponentsInChildren<Engine::UI::Image>())
            if (image->GetSceneObject()->Name() == "icon")
                image->SetSprite(item->icon);
    }
    itemTemplate->SetActive(false);
}

// Buying does not also select: the purchase callback is empty, so after a purchase the item has to
// be selected again to be announced.
void VirtualStoreController::SelectItem() {
    if (!currentItem) {
        Engine::Log::Warning("VirtualStoreController: no item is picked", GetSceneObject());
        return;
    }
    if (!currentItem->Purchased()) {
        if (VirtualStoreManager* store = VirtualStoreManager::Instance())
            store->PurchaseItem(currentItem, [](PurchaseResult) {});
        return;
    }
    // Listeners run before the main panel opens, so they have handled the choice by the time it is
    // shown.
    OnSelectedItem.Invoke(currentItem);
    if (PanelManager* panels = PanelManager::Instance())
        panels->Open("main");
}

void VirtualStoreController::PickItem(std::string_view assetName) {
    const std::vector<VirtualItem*>& items = Items();
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i] && items[i]->assetName == assetName) {
            // The index counts within the category, not the catalogue: with items music, theme,
            // theme, the last one has index 1 in a theme list.
            currentIndex = static_cast<int>(i);
            currentItem = items[i];
            SelectItem();
            return;
        }
    // An unknown name leaves the previous pick in place.
    Engine::Log::Warning("VirtualStoreController: no item '" + std::string(assetName) + "' in category '" +
                             itemCategory + "'",
                         GetSceneObject());
}

} // namespace Tolvane
