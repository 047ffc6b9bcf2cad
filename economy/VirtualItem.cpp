/*
 * Reads and writes the player's state of an item straight through to Prefs and looks up its
 * properties by name. Nothing is cached, so a read sees the latest write.
 */
#include "economy/VirtualItem.h"

#include "engine/prefs/Prefs.h"

namespace Tolvane {

// The asset name "ocean" and field "inventory" give "virtualitem.ocean.inventory". Items sharing
// an asset name share their state, and renaming an asset detaches it from what was stored.
std::string VirtualItem::Key(std::string_view field) const {
    std::string key = "virtualitem.";
    key += assetName;
    key += '.';
    key += field;
    return key;
}

int VirtualItem::Inventory() const {
    return Engine::Prefs::GetInt(Key("inventory"), 0);
}

void VirtualItem::SetInventory(int value) {
    Engine::Prefs::SetInt(Key("inventory"), value);
}

bool VirtualItem::Equipped() const {
    return Engine::Prefs::GetInt(Key("equipped"), 0) == 1;
}

void VirtualItem::SetEquipped(bool value) {
    Engine::Prefs::SetInt(Key("equipped"), value && equipable ? 1 : 0);
}

bool VirtualItem::Purchasable() const {
    return Engine::Prefs::GetInt(Key("purchasable"), 0) == 1;
}

void VirtualItem::SetPurchasable(bool value) {
    Engine::Prefs::SetInt(Key("purchasable"), value ? 1 : 0);
}

// A free item is owned even with inventory 0, so Reset cannot take it away.
bool VirtualItem::Purchased() const {
    return cost == 0 || Inventory() > 0;
}

const ItemProperty* VirtualItem::FindProperty(std::string_view name) const {
    for (const ItemProperty& p : properties)
        if (p.name == name)
            return &p;
    return nullptr;
}

bool VirtualItem::HasProperty(std::string_view name) const {
    return FindProperty(name) != nullptr;
}

float VirtualItem::GetFloat(std::string_view name, float defaultValue) const {
    const ItemProperty* p = FindProperty(name);
    return p ? p->GetFloat(defaultValue) : defaultValue;
}

// Leaves the purchasable flag as it is; the store resets that separately.
void VirtualItem::Reset() {
    SetInventory(0);
    SetEquipped(false);
}

} // namespace Tolvane
