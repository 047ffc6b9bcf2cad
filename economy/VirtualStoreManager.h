#pragma once
// VirtualStoreManager: the service over the item catalogue. It lists items by category, runs a
// purchase (an OK/Cancel confirmation box, the balance checked again on OK, one withdrawal from the
// main account), equips owned items and resets them. Items are bought once: an owned item answers
// ITEM_ALREADY_PURCHASED.

#include "economy/VirtualItem.h"
#include "engine/core/Signal.h"
#include "framework/Manager.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Tolvane {

enum class PurchaseResult : std::int32_t {
    ITEM_ALREADY_PURCHASED = 0,
    INSUFFICIENT_FUNDS = 1,
    PURCHASE_SUCCESSFUL = 2
};

class ItemEquipEvent : public Engine::Signal<VirtualItem*> {};

class VirtualStoreManager : public Manager<VirtualStoreManager> {
public:
    using PurchaseCallback = std::function<void(PurchaseResult)>;

    std::vector<VirtualItem*> items; // the catalogue, in list order; the assets outlive the scene
    ItemEquipEvent OnItemEquip;

    std::vector<VirtualItem*> GetItems(std::string_view category) const;
    std::vector<VirtualItem*> GetPurchasableItems(std::string_view category) const;
    // First item whose displayName matches; null when none does.
    VirtualItem* GetItem(std::string_view name) const;
    // The callback may be empty.
    void PurchaseItem(VirtualItem* item, PurchaseCallback callback);
    void EquipItem(VirtualItem* item);
    void ResetItems(std::string_view category);
    void ResetPurchases(std::string_view category);
    void ResetPurchasable(std::string_view category);
    void SetPurchasable(std::string_view category, int rank);

    // The two texts of the purchase boxes.
    static std::string ConfirmText(const VirtualItem& item);
    static std::string InsufficientFundsText(const VirtualItem& item);
};

} // namespace Tolvane
