/*
 * Lists the store's items as rows and lets the player buy or equip them. BuildItemListScreen makes
 * the canvas and fills the component's rows through AddRow, and each row's button calls Act with
 * its index. What a row shows and what its button does both come from OfferFor, which reads the
 * item's present state, so nothing about ownership is stored here. Store and bank events, and the
 * end of a purchase, lead back to Refresh, which rewrites the rows.
 */
#include "game/ItemListScreen.h"

#include "audio/AudioManager.h"
#include "economy/BankManager.h"
#include "economy/ThemeCatalog.h"
#include "economy/VirtualStoreManager.h"
#include "engine/culture/Culture.h"

namespace Tolvane {

// Ownership is tested first, so an owned item is never offered for sale again, whatever
// Purchasable says. EQUIPPED also stands for owned items that can't be worn, because both cases
// leave the button with nothing to do.
ItemListScreen::Offer ItemListScreen::OfferFor(const VirtualItem& item) {
    if (item.Purchased()) {
        if (!item.equipable)
            return Offer::EQUIPPED; // owned, nothing to wear
        return item.Equipped() ? Offer::EQUIPPED : Offer::EQUIP;
    }
    return item.Purchasable() ? Offer::BUY : Offer::LOCKED;
}

std::string ItemListScreen::StatusText(const VirtualItem& item) {
    switch (OfferFor(item)) {
    case Offer::EQUIPPED:
        // OfferFor gives EQUIPPED for two cases, so equipable is read again to tell a worn item
        // from one that is merely owned.
        return item.equipable ? "<color=#7dff9a>Equipped</color>" : "<color=#7dff9a>Owned</color>";
    case Offer::EQUIP:
        return "<color=#7dff9a>Owned</color>";
    case Offer::BUY:
        return Engine::Culture::Format("<color=#ffd75a>{0:N0} coins</color>", item.cost);
    case Offer::LOCKED:
        return Engine::Culture::Format("<color=#9aa0b8>Locked: rank {0:N0}</color>", item.rank);
    }
    // Reached only for a value outside the enum, as each case above returns.
    return {};
}

// Subscribes to the services that exist at this moment and remembers them in handles, so OnDisable
// unsubscribes from the same objects even if Instance() has changed by then. A missing service is
// skipped, and the rows then get no updates from it.
void ItemListScreen::OnEnable() {
    if (BankManager* bank = BankManager::Instance()) {
        bank->OnBankUpdate.AddListener(this, &ItemListScreen::OnBankUpdate);
        m_bank = bank;
    }
    if (VirtualStoreManager* store = VirtualStoreManager::Instance()) {
        store->OnItemEquip.AddListener(this, &ItemListScreen::OnItemEquip);
        m_store = store;
    }
    // Changes made while the screen was disabled raised no call here, so the rows are brought up
    // to date on opening.
    Refresh();
}

void ItemListScreen::OnDisable() {
    if (BankManager* bank = m_bank.Get())
        bank->OnBankUpdate.RemoveListener(this, &ItemListScreen::OnBankUpdate);
    if (VirtualStoreManager* store = m_store.Get())
        store->OnItemEquip.RemoveListener(this, &ItemListScreen::OnItemEquip);
    // Cleared so that a later OnEnable which finds no service doesn't leave an old one to
    // unsubscribe from.
    m_bank.Reset();
    m_store.Reset();
}

void ItemListScreen::OnBankUpdate(const std::string&, int) {
    Refresh();
}

void ItemListScreen::OnItemEquip(VirtualItem*) {
    Refresh();
}

// Rewrites every row from its item's present state, which makes repeated calls harmless. Rows
// without an item are skipped, and each widget is checked by itself, so a row may lack some of
// them.
void ItemListScreen::Refresh() {
    for (const Row& row : rows) {
        if (!row.item)
            continue;
        const Offer offer = OfferFor(*row.item);
        if (Engine::UI::Text* status = row.status.Get())
            status->SetText(StatusText(*row.item));
        if (Engine::UI::Button* action = row.action.Get())
            action->SetInteractable(offer == Offer::EQUIP || offer == Offer::BUY);
        if (Engine::UI::Text* label = row.actionLabel.Get())
            label->SetText(offer == Offer::BUY      ? "Buy"
                           : offer == Offer::EQUIP  ? "Equip"
                           : offer == Offer::LOCKED ? "Locked"
                                                    : "In use");
    }
}

// Works out the offer again at the click instead of trusting the label, so a row drawn before a
// change can't buy an item that is already owned. An index out of range, a row without an item or
// a missing store does nothing.
void ItemListScreen::Act(std::size_t index) {
    if (index >= rows.size() || !rows[index].item)
        return;
    VirtualItem* item = rows[index].item;
    VirtualStoreManager* store = VirtualStoreManager::Instance();
    if (!store)
        return;
    switch (OfferFor(*item)) {
    case Offer::EQUIP:
        // There is no Refresh here: the rows follow when the store raises OnItemEquip.
        EquipOnly(*store, item);
        break;
    case Offer::BUY: {
        // The result may arrive after the screen is gone, so the callback holds a handle and
        // checks it rather than capturing this.
        Engine::Handle<ItemListScreen> self = this;
        store->PurchaseItem(item, [self](PurchaseResult result) {
            if (!self)
                return;
            if (result == PurchaseResult::PURCHASE_SUCCESSFUL && self->purchaseClip)
                if (AudioManager* audio = AudioManager::Instance())
                    audio->PlayClip(self->purchaseClip);
            // Runs for every result, not just a successful one; the sound above is for success
            // alone.
            self->Refresh();
        });
        break;
    }
    case Offer::EQUIPPED:
    case Offer::LOCKED:
        break;
    }
}

} // namespace Tolvane

// ---- The screen in the scene ----

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/EconomyScreens.h"
#include "game/ItemIcons.h"

namespace Tolvane {

namespace {

using namespace Engine;
using namespace SceneStyle;
namespace EUI = Engine::UI;

constexpr Vec2 kRowSize{960.0f, 200.0f};

void AddHeader(SceneBuild& s, SceneObject* list, const char* name, const std::string& caption) {
    SceneObject* header = s.ui.Box(name, list, UiKit::kTop, {0.0f, 0.0f}, {kRowSize.x, 80.0f});
    s.ui.Label(header, caption, 50, EUI::TextAnchor::MiddleLeft)->SetColor({0.7f, 0.76f, 0.95f, 1.0f});
}

// Builds one row, adds it to screen.rows and returns its button so that the caller can choose the
// first selection. The status and button texts start empty and are filled by Refresh.
EUI::Button* AddRow(SceneBuild& s, SceneObject* list, ItemListScreen& screen, VirtualItem* item) {
    SceneObject* row =
        s.ui.Box(("Item-" + item->assetName).c_str(), list, UiKit::kTop, {0.0f, 0.0f}, kRowSize);
    s.ui.Panel(row, {0.13f, 0.15f, 0.27f, 0.92f});
    // The painted icon is stored on the item itself, so an item that brings its own icon keeps it
    // and a painted one is made only once.
    if (!item->icon)
        item->icon = PaintItemIcon(*item);
    SceneObject* icon = s.ui.Box("Icon", row, {0.0f, 0.5f}, {100.0f, 0.0f}, {150.0f, 150.0f});
    auto* image = icon->AddComponent<EUI::Image>();
    image->SetSprite(item->icon);
    // The picture takes no pointer input, so a press on it isn't caught by the icon.
    image->SetRaycastTarget(false);
    s.ui.Label(s.ui.Box("Name", row, {0.0f, 1.0f}, {415.0f, -50.0f}, {410.0f, 70.0f}), item->displayName, 52,
               EUI::TextAnchor::MiddleLeft);
    EUI::Text* description =
        s.ui.Label(s.ui.Box("Description", row, {0.0f, 0.0f}, {415.0f, 65.0f}, {410.0f, 100.0f}),
                   item->description, 32, EUI::TextAnchor::UpperLeft);
    description->SetColor({0.8f, 0.82f, 0.9f, 1.0f});
    EUI::Text* status = s.ui.Label(s.ui.Box("Status", row, {1.0f, 1.0f}, {-170.0f, -48.0f}, {300.0f, 60.0f}),
                                   "", 40, EUI::TextAnchor::MiddleCenter);
    // One button per row, named after the item so scripts and bots can find it.
    EUI::Button* action = s.ui.TextButton(("Act-" + item->assetName).c_str(), row, {1.0f, 0.0f},
                                          {-170.0f, 62.0f}, {260.0f, 96.0f}, "", kButtonGreen);
    WithClickSound(action);
    EUI::Text* actionLabel = action->GetSceneObject()->GetComponentInChildren<EUI::Text>(true);
    actionLabel->SetFontSize(46);
    // Read before push_back, so it is the position the new row is about to take. The button keeps
    // this number, so rows may only be appended: removing or reordering them would make buttons
    // act on other items.
    const std::size_t index = screen.rows.size();
    // The row keeps a plain pointer, so the item must outlive the screen.
    screen.rows.push_back({item, status, action, actionLabel});
    Handle<ItemListScreen> handle = &screen;
    action->onClick.AddPersistentListener([handle, index] {
        if (handle)
            handle->Act(index);
    });
    return action;
}

} // namespace

void BuildItemListScreen(SceneBuild& s, GameState* state) {
    SceneObject* canvas = s.ui.Canvas("ItemsCanvas", state->GetSceneObject());
    EUI::Button* back = AddBackButton(s, canvas, kMainMenuState);
    s.ui.Label(s.ui.Box("Title", canvas, UiKit::kTop, {0.0f, -110.0f}, {600.0f, 130.0f}), "Store", 90);
    AddCoinBalance(s, canvas, {1.0f, 1.0f}, {-190.0f, -110.0f}, {320.0f, 100.0f});

    SceneObject* list = AddScrollList(s, canvas, {0.0f, -940.0f}, {kRowSize.x, 1400.0f});
    // The other stores of the game, below the list.
    const struct {
        const char* name;
        const char* caption;
        const char* state;
        Rgba color;
    } stores[] = {{"OpenPacks", "Coin packs", kPackStoreState, kButtonOrange},
                  {"OpenShowroom", "Showroom", kShowroomState, kButtonBlue},
                  {"OpenTracks", "Music", kTracksState, kButtonBlue}};
    for (std::size_t i = 0; i < std::size(stores); ++i) {
        // The centres fall at x = -350, 0 and 350; with buttons 320 wide that leaves gaps of 30.
        EUI::Button* button = s.ui.TextButton(stores[i].name, canvas, UiKit::kBottom,
                                              {-350.0f + 350.0f * static_cast<float>(i), 110.0f},
                                              {320.0f, 130.0f}, stores[i].caption, stores[i].color);
        // A little smaller than a panel button's caption, so "Coin packs" keeps clear of the edges.
        button->GetSceneObject()->GetComponentInChildren<EUI::Text>(true)->SetFontSize(48);
        SwitchTo(button, s.game, stores[i].state);
        WithClickSound(button);
    }

    // Added before the rows, because AddRow appends to this component.
    auto* screen = canvas->AddComponent<ItemListScreen>();
    screen->purchaseClip = EffectClip(s, "purchase");
    EUI::Button* first = nullptr;
    // Without a store the list stays empty, and the back button takes the first selection below.
    if (const VirtualStoreManager* store = s.store) {
        const std::pair<const char*, const char*> sections[] = {{kThemeCategory, "Board themes"},
                                                                {kMusicCategory, "Music"}};
        for (const auto& [category, caption] : sections) {
            const std::vector<VirtualItem*> items = store->GetItems(category);
            // A category with no items gets no header either.
            if (items.empty())
                continue;
            AddHeader(s, list, (std::string("Header-") + category).c_str(), caption);
            for (VirtualItem* item : items) {
                EUI::Button* action = AddRow(s, list, *screen, item);
                if (!first)
                    first = action;
            }
        }
    }
    OnStart(state, true, first ? first : back);
}

} // namespace Tolvane
