/*
 * Filters the catalogue, sells items and changes their stored state. A purchase passes through
 * ownership, balance and confirmation in that order, and money and inventory change only in the
 * box's OK handler. The bulk resets go through GetItems, which skips null entries, so they can use
 * each pointer unchecked. Ownership and flags live in the items' Prefs entries, not here.
 */
#include "economy/VirtualStoreManager.h"

#include "economy/BankManager.h"
#include "engine/core/Log.h"
#include "engine/culture/Culture.h"
#include "framework/MessageBox.h"
#include "scores/Int32Saturation.h"

namespace Tolvane {

std::vector<VirtualItem*> VirtualStoreManager::GetItems(std::string_view category) const {
    std::vector<VirtualItem*> out;
    for (VirtualItem* item : items)
        if (item && item->category == category)
            out.push_back(item);
    return out;
}

std::vector<VirtualItem*> VirtualStoreManager::GetPurchasableItems(std::string_view category) const {
    std::vector<VirtualItem*> out;
    for (VirtualItem* item : items)
        if (item && item->category == category && item->Purchasable())
            out.push_back(item);
    return out;
}

VirtualItem* VirtualStoreManager::GetItem(std::string_view name) const {
    for (VirtualItem* item : items)
        if (item && item->displayName == name)
            return item;
    return nullptr;
}

std::string VirtualStoreManager::ConfirmText(const VirtualItem& item) {
    return "Purchase <color=\"lime\">" + item.displayName + "</color> for " +
           Engine::Culture::Format("{0:C0}", item.cost) + " credits?";
}

std::string VirtualStoreManager::InsufficientFundsText(const VirtualItem& item) {
    return "Not enough credits to purchase <color=\"red\">" + item.assetName + "</color>";
}

// The callback runs at most once. It is not called for a null item, for a cancelled box, when no
// box exists to confirm, or when the balance no longer suffices on OK, so a caller must not wait
// for an answer.
void VirtualStoreManager::PurchaseItem(VirtualItem* item, PurchaseCallback callback) {
    if (!item)
        return;
    // Ownership is tested before the balance, so an owned item gives ITEM_ALREADY_PURCHASED even
    // to a player who could not afford it.
    if (item->cost == 0 || item->Inventory() >= 1) {
        if (callback)
            callback(PurchaseResult::ITEM_ALREADY_PURCHASED);
        return;
    }
    MessageBox* box = MessageBox::Instance();
    // A balance equal to the price is enough: 50 coins buy an item that costs 50 and leave 0.
    if (BankManager::Bank() < item->cost) {
        if (box)
            box->Show(InsufficientFundsText(*item), MessageBoxType::OK, {}, false);
        else
            Engine::Log::Warning("VirtualStoreManager: no MessageBox in the scene to say the funds are short",
                                 this);
        if (callback)
            callback(PurchaseResult::INSUFFICIENT_FUNDS);
        return;
    }
    // Without a box nobody can agree to the price, so nothing is charged.
    if (!box) {
        Engine::Log::Warning("VirtualStoreManager: no MessageBox in the scene to confirm the purchase", this);
        return;
    }
    box->Show(
        ConfirmText(*item), MessageBoxType::OK_CANCEL,
        [item, callback = std::move(callback)](MessageBoxResult result) {
            if (result != MessageBoxResult::OK)
                return;
            // The balance may have dropped while the box was open.
            if (BankManager::Bank() < item->cost)
                return;
            // A negative amount withdraws: a cost of 50 is posted as -50.
            BankManager::Transaction(-item->cost, BankManager::MAIN_ACCOUNT);
            item->SetInventory(SaturatingAdd(item->Inventory(), 1));
            if (callback)
                callback(PurchaseResult::PURCHASE_SUCCESSFUL);
        },
        false);
}

// Leaves other items of the category equipped; EquipOnly is the call for single-slot categories.
// The event follows the write, so listeners read the new flag, and it is raised again for an item
// already equipped.
void VirtualStoreManager::EquipItem(VirtualItem* item) {
    if (!item || !item->equipable || !item->Purchased())
        return;
    item->SetEquipped(true);
    OnItemEquip.Invoke(item);
}

void VirtualStoreManager::ResetItems(std::string_view category) {
    for (VirtualItem* item : GetItems(category))
        item->Reset();
}

// Clears the inventory alone; equipped flags stay, unlike in ResetItems.
void VirtualStoreManager::ResetPurchases(std::string_view category) {
    for (VirtualItem* item : GetItems(category))
        item->SetInventory(0);
}

void VirtualStoreManager::ResetPurchasable(std::string_view category) {
    for (VirtualItem* item : GetItems(category))
        item->SetPurchasable(false);
}

// Only adds to the offer: calling it for rank 1 and then rank 2 leaves both on sale. Call
// ResetPurchasable first to offer a single rank.
void VirtualStoreManager::SetPurchasable(std::string_view category, int rank) {
    for (VirtualItem* item : GetItems(category))
        if (item->rank == rank)
            item->SetPurchasable(true);
}

} // namespace Tolvane
