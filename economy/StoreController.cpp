/*
 * Runs the store screen, which shows one purchasable item at a time with its texts, rank badge and
 * turning model. Opening the screen reads the item list and moves the main camera to the display;
 * closing it destroys the model and moves the camera back. The next, previous and purchase paths
 * all end in ShowShipIndex, which rebuilds the whole view from the current index. SelectShip acts
 * on the item that call left in currentShip.
 */
#include "economy/StoreController.h"

#include "animation/Rotator.h"
#include "audio/AudioManager.h"
#include "economy/VirtualStoreManager.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/culture/Culture.h"
#include "engine/render/Camera.h"
#include "framework/PanelManager.h"
#include "scores/NotificationManager.h"

#include <cmath>

namespace Tolvane {

namespace {

void PlaceMainCamera(const Engine::Vec3& position) {
    if (Engine::Camera* camera = Engine::Camera::Main())
        camera->GetTransform().SetPosition(position);
}

void SetText(const Engine::Handle<Engine::UI::Text>& text, const std::string& value) {
    if (Engine::UI::Text* t = text.Get())
        t->SetText(value);
}

} // namespace

const std::vector<VirtualItem*>& StoreController::Items() {
    // An unset list means not read yet, while an empty one is a valid answer and is kept. If no
    // store manager exists at the first read, the list therefore stays empty until the next
    // opening. The returned reference holds only until OnEnable resets the list.
    if (!_playerShips) {
        VirtualStoreManager* store = VirtualStoreManager::Instance();
        _playerShips = store ? store->GetPurchasableItems(category) : std::vector<VirtualItem*>{};
    }
    return *_playerShips;
}

void StoreController::OnEnable() {
    // Read afresh on every opening, so what was unlocked meanwhile is there.
    _playerShips.reset();
    Items();
    if (NotificationManager* notices = NotificationManager::Instance())
        notices->Reset("store");
    PlaceMainCamera(kViewPosition);
    if (Items().empty()) {
        Engine::Log::Warning("StoreController: nothing purchasable in category '" + category + "'",
                             GetSceneObject());
        ShowEmpty();
        return;
    }
    // The index survives closing, so the screen reopens at the same position in the list.
    ShowShipIndex(currentShipIndex);
}

void StoreController::OnDisable() {
    if (Engine::SceneObject* model = currentItemModel.Get())
        Engine::Runtime::Current().Destroy(model);
    currentItemModel.Reset();
    PlaceMainCamera(kHomePosition);
}

void StoreController::ShowEmpty() {
    // With no current item, SelectShip does nothing while the empty text is up.
    currentShip = nullptr;
    SetText(shipNameText, emptyText);
    SetText(shipCostText, "");
    SetText(unlockShipText, "");
    for (const auto& badge : rankImages)
        if (Engine::SceneObject* b = badge.Get())
            b->SetActive(false);
    if (Engine::SceneObject* model = currentItemModel.Get())
        Engine::Runtime::Current().Destroy(model);
    currentItemModel.Reset();
}

void StoreController::ShowShipIndex(int index) {
    const std::vector<VirtualItem*>& ships = Items();
    if (ships.empty()) {
        ShowEmpty();
        return;
    }
    // The list may have shrunk since the index was kept: start over from the first item.
    if (index < 0 || index >= static_cast<int>(ships.size()))
        index = 0;
    currentShipIndex = index;
    currentShip = ships[static_cast<std::size_t>(index)];
    // Ownership is read on every call, so showing the same index again after a purchase switches
    // the cost and button texts.
    const bool owned = currentShip->Purchased();
    SetText(shipNameText, currentShip->displayName);
    SetText(shipCostText,
            owned ? std::string("unlocked") : Engine::Culture::Format(costFormat, currentShip->cost));
    SetText(unlockShipText, owned ? "Select" : "Purchase");
    SetRankImage(static_cast<float>(currentShip->rank));

    Engine::Runtime& rt = Engine::Runtime::Current();
    if (Engine::SceneObject* old = currentItemModel.Get())
        rt.Destroy(old);
    // Cleared before the early returns below, so an item without a model leaves no handle to the
    // previous one.
    currentItemModel.Reset();
    if (!currentShip->modelTemplate)
        return;
    Engine::SceneObject* model = rt.Instantiate(*currentShip->modelTemplate, itemViewObject.Get());
    if (!model)
        return;
    model->GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    auto* turn = model->AddComponent<Rotator>();
    turn->axis = kTurn;
    turn->decorative = true; // a slow show turn: it rests while the player is away
    currentItemModel = model;
}

void StoreController::ShowNextShip() {
    const int count = static_cast<int>(Items().size());
    if (count == 0)
        return;
    // Wraps at the end: with 3 items, index 2 goes to 0.
    currentShipIndex = currentShipIndex + 1 >= count ? 0 : currentShipIndex + 1;
    ShowShipIndex(currentShipIndex);
}

void StoreController::ShowPrevShip() {
    const int count = static_cast<int>(Items().size());
    if (count == 0)
        return;
    // Wraps at the start: with 3 items, index 0 goes to 2.
    currentShipIndex = currentShipIndex - 1 < 0 ? count - 1 : currentShipIndex - 1;
    ShowShipIndex(currentShipIndex);
}

void StoreController::SelectShip() {
    if (!currentShip)
        return; // nothing shown
    // An owned item is not bought again; the button opens the game panel instead.
    if (currentShip->Purchased()) {
        if (PanelManager* panels = PanelManager::Instance())
            panels->Open("ingame");
        return;
    }
    VirtualStoreManager* store = VirtualStoreManager::Instance();
    if (!store)
        return;
    // The callback holds a handle rather than a raw this, so it can tell whether the controller
    // still exists when the result arrives.
    Engine::Handle<StoreController> self = this;
    store->PurchaseItem(currentShip, [self](PurchaseResult) {
        if (!self)
            return;
        // Uses the index at the time of the answer, so a player who has browsed on meanwhile stays
        // on the item now in view.
        self->ShowShipIndex(self->currentShipIndex);
        if (AudioManager* audio = AudioManager::Instance())
            audio->play("purchase");
    });
}

void StoreController::SetRankImage(float hitpoints) {
    // All badges go dark first, so at most one is lit afterwards, and none when the rank has no
    // badge.
    for (const auto& badge : rankImages)
        if (Engine::SceneObject* b = badge.Get())
            b->SetActive(false);
    const float rank = std::trunc(hitpoints);
    Engine::SceneObject* badge = nullptr;
    // The range is checked while the rank is still a float, because converting a negative, huge or
    // non-finite float to an index is undefined. With 5 badges, 4.9 truncates to 4 and passes,
    // while 5.0 is refused.
    if (std::isfinite(rank) && rank >= 0.0f && rank < static_cast<float>(rankImages.size()))
        badge = rankImages[static_cast<std::size_t>(rank)].Get();
    if (!badge) {
        Engine::Log::Warning(Engine::Culture::Format("StoreController: no badge for rank {0:F0}", rank),
                             GetSceneObject());
        return;
    }
    badge->SetActive(true);
}

} // namespace Tolvane
