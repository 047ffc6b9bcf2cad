#pragma once
// VirtualStoreController: a plain list of one item category in catalogue order (rows found by name:
// texts "name", "description", "cost", an image "icon"; each row named after its item), and the
// item the player picked: SelectItem buys it when it is not owned, or announces it through
// OnSelectedItem and opens the "main" panel. PickItem is how this game picks: a row's click makes
// its item the current one and selects it.

#include "economy/SelectedItemEvent.h"
#include "economy/VirtualItem.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "framework/Controller.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tolvane {

class VirtualStoreController : public Controller<VirtualStoreController> {
public:
    Engine::Handle<Engine::SceneObject> header;
    Engine::Handle<Engine::SceneObject> itemTemplate;
    Engine::Handle<Engine::SceneObject> scrollViewContent;
    std::string itemCategory;
    SelectedItemEvent OnSelectedItem;

    // The category's items, read once and kept.
    const std::vector<VirtualItem*>& Items();
    void ClearItems();
    void Generate(const std::vector<VirtualItem*>& items);
    void SelectItem();
    // Makes the item of that asset name current and selects it; an unknown name is logged.
    void PickItem(std::string_view assetName);

    VirtualItem* CurrentItem() const { return currentItem; }
    int CurrentIndex() const { return currentIndex; }

    void OnEnable() override;

private:
    int currentIndex = -1;
    VirtualItem* currentItem = nullptr;
    std::optional<std::vector<VirtualItem*>> _items;
};

} // namespace Tolvane
