#pragma once
// VirtualItemPanel: a scrolling list of one item category, cheapest first, with buy, sell and
// equip on each row. Rows are copies of `itemTemplate` whose active descendants are found by name:
// texts "displayname", "description", "cost", "inventory", an image "icon", buttons "buy", "sell"
// (shown for owned items, does nothing) and "equip". The rows are rebuilt on every enabling and
// after a successful purchase; `header` and `itemTemplate` stay.

#include "economy/VirtualItem.h"
#include "economy/VirtualStoreManager.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

#include <string>
#include <vector>

namespace Tolvane {

class VirtualItemPanel : public Engine::Component {
public:
    Engine::Handle<Engine::SceneObject> header;
    Engine::Handle<Engine::SceneObject> itemTemplate;
    Engine::Handle<Engine::SceneObject> scrollViewContent;
    std::string itemCategory;

    void Refresh();
    void ClearItems();
    void Generate(const std::vector<VirtualItem*>& items);
    void OnPurchaseItem(PurchaseResult result);

    void OnEnable() override;
};

// Shared by the item lists: every child of `content` but the kept ones is destroyed at once.
void ClearRows(Engine::SceneObject* content, const Engine::SceneObject* keepA,
               const Engine::SceneObject* keepB);
// A copy of `rowTemplate`, active, put under `content` with its local transform reset.
Engine::SceneObject* MakeRow(const Engine::SceneObject& rowTemplate, Engine::SceneObject* content);

} // namespace Tolvane
