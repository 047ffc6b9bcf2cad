#pragma once
// VirtualItem: a data asset the player buys with coins from the main account. What the player owns,
// has equipped and may buy is kept per item in Prefs under "virtualitem." + assetName + ".inventory",
// ".equipped" and ".purchasable" (ints; the flags read true only for exactly 1). A free item
// (cost 0) counts as owned. MusicMetadata is the kind of item that carries a music track.

#include "economy/ItemProperty.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/ObjectTemplate.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class Sprite;
}

namespace Tolvane {

class VirtualItem {
public:
    virtual ~VirtualItem() = default;

    std::string assetName; // the asset's own name: keys the stored state, named in the funds message
    std::string displayName;
    std::string description;
    std::shared_ptr<Engine::Sprite> icon; // drawn by the game from the item's properties
    std::string category;                 // compared exactly
    int cost = 0;                         // coins; 0 is free
    int rank = 0;                         // the tier SetPurchasable offers
    int maxInventory = 0;                 // data only
    bool equipable = false;
    Engine::TemplateRef modelTemplate; // preview model, may be absent
    std::vector<ItemProperty> properties;

    std::string Key(std::string_view field) const;

    int Inventory() const;
    void SetInventory(int value);
    bool Equipped() const;
    // Stores 1 only for true on an equipable item, else 0.
    void SetEquipped(bool value);
    bool Purchasable() const;
    void SetPurchasable(bool value);
    // cost == 0 or inventory > 0.
    bool Purchased() const;

    bool HasProperty(std::string_view name) const;
    // The first property of that name, null when there is none.
    const ItemProperty* FindProperty(std::string_view name) const;
    float GetFloat(std::string_view name, float defaultValue) const;
    void Reset();
};

class MusicMetadata : public VirtualItem {
public:
    Engine::AudioClipPtr audio; // bound by the game from `track`
    std::string track;          // the id of the music clip the game plays for this item
};

} // namespace Tolvane
