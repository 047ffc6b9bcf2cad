// The coin store screen: the coin packs as buttons, the balance, a waiting notice while the store
// answers, and the desktop sandbox's own test-purchase confirmation over every screen.

#include "economy/BankLabel.h"
#include "economy/StoreManager.h"
#include "economy/StorePanel.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "framework/Panel.h"
#include "framework/PanelManager.h"
#include "game/FocusFirstRow.h"
#include "game/GameScene.h"
#include "game/SandboxConfirmPanel.h"
#include "game/SceneBuild.h"

#include <functional>

namespace Tolvane {

using namespace Engine;
using namespace SceneStyle;

namespace {

// Shows `target` again when its object is hidden: the list comes back once the store answered.
class ShowAgainOnDisable : public Component {
public:
    Handle<SceneObject> target;
    void OnDisable() override {
        // Only when the notice itself was hidden, not when its screen closes or the scene ends.
        if (target && !GetSceneObject()->ActiveSelf())
            target->SetActive(true);
    }
};

// Calls `hidden` when its object is hidden.
class OnHide : public Component {
public:
    std::function<void()> hidden;
    void OnDisable() override {
        if (hidden && !GetSceneObject()->ActiveSelf())
            hidden();
    }
};

void BuildSandboxConfirm(SceneBuild& s) {
    SceneObject* panel = s.ui.Box("SandboxConfirm", s.panels, UiKit::kCentre, {0.0f, 0.0f}, {900.0f, 600.0f});
    s.ui.Panel(panel, {0.16f, 0.12f, 0.05f, 1.0f});
    UI::Text* text =
        s.ui.Label(s.ui.Box("Text", panel, UiKit::kTop, {0.0f, -190.0f}, {840.0f, 300.0f}), "", 56);
    UI::Button* buy = s.ui.TextButton("Buy", panel, UiKit::kBottom, {-190.0f, 110.0f}, {330.0f, 130.0f},
                                      "Buy", kButtonGreen);
    UI::Button* cancel = s.ui.TextButton("Cancel", panel, UiKit::kBottom, {190.0f, 110.0f}, {330.0f, 130.0f},
                                         "Cancel", kButtonGrey);
    panel->AddComponent<Panel>()->defaultSelection = buy->GetSceneObject();
    auto* confirm = s.rt.CreateObject("SandboxConfirmService")->AddComponent<SandboxConfirmPanel>();
    confirm->panel = panel;
    confirm->text = text;
    buy->onClick.AddPersistentListener(confirm, &SandboxConfirmPanel::Buy);
    cancel->onClick.AddPersistentListener(confirm, &SandboxConfirmPanel::Cancel);
    WithClickSound(buy);
    WithClickSound(cancel);
    Handle<SandboxConfirmPanel> confirmHandle = confirm;
    panel->AddComponent<OnHide>()->hidden = [confirmHandle] {
        if (confirmHandle)
            confirmHandle->CancelPending();
    };
    // Only the confirmation takes input while it is shown; Escape and the gamepad's back button
    // answer Cancel.
    MakeModal(panel, [confirmHandle] {
        if (confirmHandle)
            confirmHandle->Cancel();
    });
    s.panelManager->panels.push_back(panel);
    panel->SetActive(false);
}

} // namespace

void BuildPackStore(SceneBuild& s, GameState* state, Engine::SceneObject* services) {
    auto* manager = services->AddComponent<StoreManager>();
    if (s.content.products)
        manager->products = s.content.products->products;

    SceneObject* canvas = s.ui.Canvas("PackStoreCanvas", state->GetSceneObject());
    s.ui.Label(s.ui.Box("Title", canvas, UiKit::kTop, {0.0f, -260.0f}, {1000.0f, 160.0f}), "Coin store", 120);
    UI::Text* balance =
        s.ui.Label(s.ui.Box("Balance", canvas, UiKit::kTop, {0.0f, -400.0f}, {1000.0f, 90.0f}), "", 60);
    balance->SetColor(kGold);
    balance->GetSceneObject()->AddComponent<BankLabel>()->format = "{0:N0} coins";

    SceneObject* list = s.ui.Box("Packs", canvas, UiKit::kCentre, {0.0f, -20.0f}, {760.0f, 560.0f});
    auto* layout = list->AddComponent<UI::VerticalLayoutGroup>();
    layout->SetSpacing(40.0f);
    layout->SetChildControlWidth(true);
    const UiKit& ui = s.ui;
    TemplateRef item = MakeTemplate("PackItem", [&rt = s.rt, ui](SceneObject& o) {
        UiKit kit = ui;
        UI::RectTransform::Of(o).SetSizeDelta({760.0f, 150.0f});
        auto* button = o.AddComponent<UI::Button>();
        kit.Panel(&o, kButtonOrange);
        button->SetTargetGraphic(o.GetComponent<UI::Image>());
        SceneObject* name = UI::CreateUIObject(rt, "name", &o);
        UI::RectTransform::Of(*name).StretchToParent();
        auto* text = name->AddComponent<UI::Text>();
        text->SetFontSize(60);
        text->SetAlignment(UI::TextAnchor::MiddleCenter);
        text->SetRaycastTarget(false);
        kit.FocusFrame(&o);
        WithClickSound(button);
    });
    SceneObject* row = s.rt.Instantiate(*item, list);
    row->SetActive(false);

    SceneObject* waiting = s.ui.Box("Waiting", canvas, UiKit::kCentre, {0.0f, 0.0f}, {760.0f, 220.0f});
    s.ui.Panel(waiting, kPanelDark);
    s.ui.Label(waiting, "Waiting for the store\u2026", 60);
    waiting->AddComponent<ShowAgainOnDisable>()->target = list;
    waiting->SetActive(false);

    auto* panel = list->AddComponent<StorePanel>();
    panel->scrollViewContent = list;
    panel->itemTemplate = row;
    panel->waitingPanel = waiting;

    // Back to the item list it is reached from.
    UI::Button* back = s.ui.TextButton("Back", canvas, UiKit::kBottom, {0.0f, 220.0f}, {420.0f, 130.0f},
                                       "Back", kButtonGrey);
    SwitchTo(back, s.game, kItemsState);
    WithClickSound(back);

    // Keys and gamepads start on the first pack.
    auto* focus = list->AddComponent<FocusFirstRow>();
    focus->fallback = back;
    focus->rowTemplate = item;
    BuildSandboxConfirm(s);
}

} // namespace Tolvane
