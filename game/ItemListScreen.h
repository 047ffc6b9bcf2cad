#pragma once
// ItemListScreen: the plain list of the items for sale (themes, then music), built on the store
// service. Each row shows the item's icon, name, description and what it is to the player — its
// price, "Owned", "Equipped", or "Locked" with the rank that unlocks it — and one button: Buy
// (the store's confirmation box), Equip (one item per category is worn), or nothing to do. Rows
// refresh when the balance changes, an item is equipped, a purchase ends and the screen opens.

#include "economy/VirtualItem.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <string>
#include <vector>

namespace Tolvane {

class BankManager;
class VirtualStoreManager;

class ItemListScreen : public Engine::Component {
public:
    struct Row {
        VirtualItem* item = nullptr;
        Engine::Handle<Engine::UI::Text> status;
        Engine::Handle<Engine::UI::Button> action;
        Engine::Handle<Engine::UI::Text> actionLabel;
    };
    std::vector<Row> rows;
    Engine::AudioClipPtr purchaseClip; // played when a purchase goes through

    enum class Offer { EQUIPPED, EQUIP, BUY, LOCKED };
    // What the row of an item offers now.
    static Offer OfferFor(const VirtualItem& item);
    // The status text of a row.
    static std::string StatusText(const VirtualItem& item);

    void Refresh();
    // The row's button.
    void Act(std::size_t row);

    void OnEnable() override;
    void OnDisable() override;

private:
    void OnBankUpdate(const std::string& account, int value);
    void OnItemEquip(VirtualItem* item);

    Engine::Handle<BankManager> m_bank;
    Engine::Handle<VirtualStoreManager> m_store;
};

} // namespace Tolvane
