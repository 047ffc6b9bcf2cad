// The theme list: every theme with its price, what the player owns, and buy, sell and equip on
// each row (sell is shown but not offered yet).

#include "economy/BankLabel.h"
#include "economy/ThemeCatalog.h"
#include "economy/VirtualItemPanel.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/GameScene.h"
#include "game/SceneBuild.h"

namespace Tolvane {

using namespace Engine;
using namespace SceneStyle;

// Builds the title, the coin balance, the list and the Back button under the state's object. The
// theme rows are not made here: the list gets one hidden sample row and a VirtualItemPanel that is
// told the theme category, the content parent and that sample.
void BuildThemeStore(SceneBuild& s, GameState* state) {
    SceneObject* canvas = s.ui.Canvas("ThemeStoreCanvas", state->GetSceneObject());
    s.ui.Label(s.ui.Box("Title", canvas, UiKit::kTop, {0.0f, -200.0f}, {1000.0f, 160.0f}), "Themes", 120);
    UI::Text* balance =
        s.ui.Label(s.ui.Box("Balance", canvas, UiKit::kTop, {0.0f, -330.0f}, {1000.0f, 90.0f}), "", 60);
    balance->SetColor(kGold);
    balance->GetSceneObject()->AddComponent<BankLabel>()->format = "{0:N0} coins";

    SceneObject* list = s.ui.Box("ThemeList", canvas, UiKit::kCentre, {0.0f, -40.0f}, {900.0f, 900.0f});
    auto* layout = list->AddComponent<UI::VerticalLayoutGroup>();
    layout->SetSpacing(30.0f);
    layout->SetChildControlWidth(true);
    const UiKit& ui = s.ui;
    TemplateRef item = MakeTemplate("ThemeItem", [&rt = s.rt, ui](SceneObject& o) {
        // Values captured by a lambda that is not mutable are const, and the kit's building
        // methods are not, so the work is done on a local copy.
        UiKit kit = ui;
        UI::RectTransform::Of(o).SetSizeDelta({900.0f, 200.0f});
        kit.Panel(&o, kPanelDark);
        // Unlike Label, this puts the text on the named object itself rather than on a child.
        auto text = [&](const char* name, Vec2 pos, Vec2 size, int font, UI::TextAnchor align) {
            SceneObject* box = kit.Box(name, &o, UiKit::kTopLeft, pos, size);
            auto* t = box->AddComponent<UI::Text>();
            t->SetFontSize(font);
            t->SetAlignment(align);
            t->SetRaycastTarget(false);
            return t;
        };
        // Positions are box centres measured from the row's top left corner: 250 with a width of
        // 440 covers 30 to 470, clear of the buttons, whose left edge is at 505.
        text("displayname", {250.0f, -50.0f}, {440.0f, 70.0f}, 56, UI::TextAnchor::MiddleLeft);
        text("description", {250.0f, -115.0f}, {440.0f, 60.0f}, 32, UI::TextAnchor::MiddleLeft)
            ->SetColor({0.75f, 0.78f, 0.9f, 1.0f});
        text("cost", {250.0f, -170.0f}, {440.0f, 50.0f}, 40, UI::TextAnchor::MiddleLeft)->SetColor(kGold);
        for (UI::Button* b : {kit.TextButton("buy", &o, UiKit::kTopLeft, {590.0f, -55.0f}, {170.0f, 80.0f},
                                             "Buy", kButtonGreen),
                              kit.TextButton("equip", &o, UiKit::kTopLeft, {780.0f, -55.0f}, {170.0f, 80.0f},
                                             "Use", kButtonBlue),
                              kit.TextButton("sell", &o, UiKit::kTopLeft, {685.0f, -145.0f}, {360.0f, 70.0f},
                                             "Sell", kButtonGrey)})
            WithClickSound(b);
    });
    SceneObject* row = s.rt.Instantiate(*item, list);
    // Inactive, so the sample does not show up as a theme of its own.
    row->SetActive(false);
    auto* panel = list->AddComponent<VirtualItemPanel>();
    panel->itemCategory = kThemeCategory;
    panel->scrollViewContent = list;
    panel->itemTemplate = row;

    UI::Button* back = s.ui.TextButton("Back", canvas, UiKit::kBottom, {0.0f, 200.0f}, {420.0f, 130.0f},
                                       "Back", kButtonGrey);
    SwitchTo(back, s.game, kMainMenuState);
    WithClickSound(back);
    // The listener holds a handle, not the raw pointer, so it can test whether the button still
    // exists when the state starts.
    Handle<UI::Button> backHandle = back;
    state->OnStateStart.AddPersistentListener([backHandle, item] {
        (void)item; // the rows refer to their template: keep it alive
        UI::EventSystem* events = UI::EventSystem::Current();
        if (!events)
            return;
        // Each start of the screen turns navigation on and selects Back, giving keys and gamepads
        // a place to begin.
        events->SetNavigationEnabled(true);
        events->SetSelectedGameObject(backHandle ? backHandle->GetSceneObject() : nullptr);
    });
}

} // namespace Tolvane
