// The music list: every track in catalogue order with its icon, name, description and price. A tap
// on a row picks that track: one not owned yet is bought (the store's confirmation), an owned one
// becomes the menu's music and the menu opens.

#include "economy/ThemeCatalog.h"
#include "economy/VirtualStoreController.h"
#include "economy/VirtualStoreManager.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "game/EconomyScreens.h"
#include "game/FocusFirstRow.h"
#include "game/ItemIcons.h"

namespace Tolvane {

using namespace Engine;
using namespace SceneStyle;
namespace EUI = Engine::UI;

namespace {

constexpr Vec2 kRowSize{960.0f, 190.0f};

} // namespace

void BuildTrackList(SceneBuild& s, GameState* state) {
    if (s.store)
        for (VirtualItem* item : s.store->GetItems(kMusicCategory))
            if (!item->icon)
                item->icon = PaintItemIcon(*item);

    SceneObject* canvas = s.ui.Canvas("TracksCanvas", state->GetSceneObject());
    EUI::Button* back = AddBackButton(s, canvas, kItemsState);
    s.ui.Label(s.ui.Box("Title", canvas, UiKit::kTop, {0.0f, -110.0f}, {600.0f, 130.0f}), "Music", 90);
    AddCoinBalance(s, canvas, {1.0f, 1.0f}, {-190.0f, -110.0f}, {320.0f, 100.0f});
    SceneObject* list = AddScrollList(s, canvas, {0.0f, -960.0f}, {kRowSize.x, 1440.0f});
    SceneObject* header = s.ui.Box("Header", list, UiKit::kTop, {0.0f, 0.0f}, {kRowSize.x, 90.0f});
    s.ui.Label(header, "Tap a track to play it on the menu", 44)->SetColor({0.7f, 0.76f, 0.95f, 1.0f});

    const UiKit& ui = s.ui;
    TemplateRef rowTemplate = MakeTemplate("TrackRow", [ui](SceneObject& o) {
        UiKit kit = ui;
        EUI::RectTransform::Of(o).SetSizeDelta(kRowSize);
        auto* button = o.AddComponent<EUI::Button>();
        button->SetTargetGraphic(kit.Panel(&o, {0.13f, 0.15f, 0.27f, 0.92f}));
        SceneObject* icon = kit.Box("icon", &o, {0.0f, 0.5f}, {100.0f, 0.0f}, {140.0f, 140.0f});
        icon->AddComponent<EUI::Image>()->SetRaycastTarget(false);
        // The texts sit on the named objects themselves: the list finds them by name.
        const auto text = [&](const char* name, Vec2 anchor, Vec2 position, Vec2 size, int font,
                              EUI::TextAnchor align) {
            auto* t = kit.Box(name, &o, anchor, position, size)->AddComponent<EUI::Text>();
            t->SetFontSize(font);
            t->SetAlignment(align);
            return t;
        };
        text("name", {0.0f, 1.0f}, {440.0f, -50.0f}, {480.0f, 70.0f}, 52, EUI::TextAnchor::MiddleLeft);
        text("description", {0.0f, 0.0f}, {440.0f, 60.0f}, {480.0f, 90.0f}, 32, EUI::TextAnchor::UpperLeft)
            ->SetColor({0.8f, 0.82f, 0.9f, 1.0f});
        text("cost", {1.0f, 0.5f}, {-130.0f, 18.0f}, {200.0f, 70.0f}, 54, EUI::TextAnchor::MiddleRight)
            ->SetColor(kGold);
        EUI::Text* coins =
            text("coins", {1.0f, 0.5f}, {-130.0f, -38.0f}, {200.0f, 40.0f}, 30, EUI::TextAnchor::MiddleRight);
        coins->SetText("coins");
        coins->SetColor(kGold);
        for (EUI::Text* t : o.GetComponentsInChildren<EUI::Text>(true))
            t->SetRaycastTarget(false);
        kit.FocusFrame(&o);
        WithClickSound(button);
        // The row is named after its item when it is built; a tap picks that item.
        Handle<SceneObject> row = &o;
        button->onClick.AddPersistentListener([row] {
            VirtualStoreController* tracks = VirtualStoreController::Instance();
            if (row && tracks)
                tracks->PickItem(row->Name());
        });
    });
    SceneObject* rowObject = s.rt.Instantiate(*rowTemplate, list);
    rowObject->SetActive(false);

    auto* controller = list->AddComponent<VirtualStoreController>();
    controller->itemCategory = kMusicCategory;
    controller->scrollViewContent = list;
    controller->header = header;
    controller->itemTemplate = rowObject;
    // The picked track is worn; the menu plays it when it opens.
    Handle<VirtualStoreManager> store = s.store;
    controller->OnSelectedItem.AddPersistentListener([store](VirtualItem* item) {
        if (store)
            EquipOnly(*store.Get(), item);
    });

    // Keys and gamepads start on the first track.
    auto* focus = list->AddComponent<FocusFirstRow>();
    focus->fallback = back;
    focus->rowTemplate = rowTemplate;
}

} // namespace Tolvane
