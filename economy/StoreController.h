#pragma once
// StoreController: the showroom of one item category that has 3D models. It shows one purchasable
// item at a time — its model turning under `itemViewObject`, its name, its price or "unlocked", its
// rank badge and "Select" or "Purchase" on the main button — and steps through the items with
// wrap-around. Selecting an owned item opens the "ingame" panel; otherwise it is bought. While it is
// shown the main camera stands at (0, 0, -5), and at (0, 0, -25) after.
//
// With nothing purchasable it shows `emptyText` and logs once per opening; a rank without a badge
// is logged and shows none.

#include "economy/VirtualItem.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/Controller.h"

#include <optional>
#include <string>
#include <vector>

namespace Tolvane {

class StoreController : public Controller<StoreController> {
public:
    Engine::Handle<Engine::UI::Text> shipNameText;
    Engine::Handle<Engine::UI::Text> shipCostText;
    Engine::Handle<Engine::UI::Text> unlockShipText;
    Engine::Handle<Engine::UI::Button> selectButton; // carried for the scene; not used here
    std::string category;
    Engine::Handle<Engine::SceneObject> itemViewObject;
    std::vector<Engine::Handle<Engine::SceneObject>> rankImages; // one badge per rank, by rank
    // How a price shows (the game names its coins).
    std::string costFormat = "{0:C0}";
    std::string emptyText = "Nothing for sale yet";

    static constexpr Engine::Vec3 kViewPosition{0.0f, 0.0f, -5.0f};
    static constexpr Engine::Vec3 kHomePosition{0.0f, 0.0f, -25.0f};
    static constexpr Engine::Vec3 kTurn{0.0f, 10.0f, 0.0f};

    // The purchasable items of the category, as read when the store last opened.
    const std::vector<VirtualItem*>& Items();
    void ShowShipIndex(int index);
    void ShowNextShip();
    void ShowPrevShip();
    void SelectShip();
    void SetRankImage(float hitpoints);

    VirtualItem* CurrentShip() const { return currentShip; }
    int CurrentShipIndex() const { return currentShipIndex; }
    Engine::SceneObject* CurrentModel() const { return currentItemModel.Get(); }

    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowEmpty();

    int currentShipIndex = 0;
    VirtualItem* currentShip = nullptr;
    Engine::Handle<Engine::SceneObject> currentItemModel;
    std::optional<std::vector<VirtualItem*>> _playerShips;
};

} // namespace Tolvane
