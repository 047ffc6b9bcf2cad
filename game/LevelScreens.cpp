/*
 * Builds the level widget and the panel that announces a gained level, and moves the widget
 * between the places that show it. BuildPlayerLevel creates both and hooks the menu's state start
 * to Dock, while a LevelWidgetDock calls Dock for its own object when it is enabled. There is one
 * widget with one parent, so whichever host was shown last holds it. The panel keeps no text
 * between openings: UnlockedPanel reads the player's level and asks unlockForLevel for names each
 * time it is enabled, so the stored level must be up to date before the panel opens.
 */
#include "game/LevelScreens.h"
#include "game/PanelMotion.h"
#include "game/PanelOpened.h"
#include "game/PopAndFlash.h"

#include "animation/tween/AnimationController.h"
#include "animation/tween/TweenAnimation.h"
#include "engine/culture/Culture.h"
#include "engine/ui/RectTransform.h"
#include "framework/GameState.h"
#include "framework/Panel.h"
#include "framework/PanelManager.h"
#include "game/LevelUnlocks.h"
#include "game/PanelReturn.h"
#include "game/SceneBuild.h"
#include "pathpuzzle/CurrentLevelWidget.h"
#include "scores/PlayerStats.h"

namespace Tolvane {

using namespace Engine;
using namespace SceneStyle;
namespace EUI = Engine::UI;

namespace {

constexpr Vec2 kWidgetSize{760.0f, 150.0f};
constexpr Vec2 kMenuWidgetPosition{0.0f, -525.0f}; // between the subtitle and the progress lines

void Dock(SceneObject* widget, SceneObject* parent, Vec2 position) {
    if (!widget || !parent)
        return;
    // Already there (the menu's own widget, shown again with the menu): its showing has begun, and
    // a second one would play the fill sound twice at once.
    const bool moving = widget->GetTransform().Parent() != &parent->GetTransform() || !widget->ActiveSelf();
    if (moving) {
        // Off before the move and on again only after the anchors and position are set, so
        // whatever the widget does on being enabled happens under its new parent and in its final
        // place.
        widget->SetActive(false);
        widget->GetTransform().SetParent(&parent->GetTransform(), false);
    }
    // Placement is applied even when the widget stays put, so docking again with another position
    // still takes effect without a restart.
    EUI::RectTransform& r = EUI::RectTransform::Of(*widget);
    r.SetAnchors(UiKit::kTop, UiKit::kTop);
    r.SetAnchoredPosition(position);
    if (moving)
        widget->SetActive(true);
}

SceneObject* BuildWidget(SceneBuild& s, SceneObject* parent) {
    SceneObject* root = s.ui.Box("PlayerLevel", parent, UiKit::kTop, kMenuWidgetPosition, kWidgetSize);
    s.ui.Panel(root, {0.12f, 0.14f, 0.26f, 0.9f})->SetRaycastTarget(false);
    s.ui.Label(s.ui.Box("Caption", root, {0.0f, 0.5f}, {95.0f, 0.0f}, {170.0f, 120.0f}), "Level", 48);
    EUI::Text* number = s.ui.Label(s.ui.Box("Number", root, {0.0f, 0.5f}, {240.0f, 0.0f}, {150.0f, 120.0f}),
                                   "0", 80, EUI::TextAnchor::MiddleCenter);
    number->SetColor(kGold);
    SceneObject* track = s.ui.Box("Track", root, {0.0f, 0.5f}, {520.0f, 0.0f}, {420.0f, 44.0f});
    auto* trackImage = track->AddComponent<EUI::Image>();
    trackImage->SetColor({0.05f, 0.06f, 0.12f, 1.0f});
    trackImage->SetRaycastTarget(false);
    // The fill is 8 units smaller than the track both ways, which leaves a 4-unit rim of track
    // round it.
    SceneObject* fill = s.ui.Box("Fill", track, UiKit::kCentre, {0.0f, 0.0f}, {412.0f, 36.0f});
    auto* bar = fill->AddComponent<EUI::Image>();
    bar->SetType(EUI::ImageType::Filled);
    bar->SetFillMethod(EUI::FillMethod::Horizontal);
    bar->SetColor(kGold);
    bar->SetRaycastTarget(false);

    // A gentle pulse while the bar moves.
    auto* pulse = root->AddComponent<SimpleTween::TweenAnimation>();
    SimpleTween::TransformAnimation grow;
    grow.from = Vec3(1.0f);
    grow.to = {1.04f, 1.04f, 1.0f};
    grow.duration = 0.25f;
    // Shrink copies grow and swaps its ends, so the peak scale and the duration are set in one
    // place and the pair finishes at the scale of 1 it began with.
    SimpleTween::TransformAnimation shrink = grow;
    std::swap(shrink.from, shrink.to);
    pulse->transformAnimations = {grow, shrink};
    pulse->SetEnabled(false);

    auto* controller = root->AddComponent<SimpleTween::AnimationController>();
    auto* widget = root->AddComponent<CurrentLevelWidget>();
    widget->tweenAnimation = pulse;
    widget->animationController = controller;
    widget->levelNumber = number;
    widget->progressImage = bar;
    // The loop doesn't stop at a match: with several effects named "point" the last one wins, and
    // with none the clip is left unset.
    for (const AudioClipReference& effect : s.content.sounds.effects)
        if (effect.name == "point")
            widget->audioClip = effect.clip;
    return root;
}

void BuildUnlocked(SceneBuild& s) {
    SceneObject* panel = AddPanel(s, CurrentLevelWidget::UNLOCKED_PANEL, {880.0f, 700.0f});
    AddPanelSounds(s, panel);
    AddOpenFade(panel);
    auto* unlocked = panel->AddComponent<UnlockedPanel>();
    // OfferItemsUpTo returns just the items newly offered, so opening the panel twice at one level
    // names them once and then shows the fallback text.
    unlocked->unlockForLevel = &OfferItemsUpTo;
    // The store offers what the level already allows from the start.
    s.panelManager->GetSceneObject()->AddComponent<LevelUnlocks>();
    SceneObject* titleBox = s.ui.Box("Title", panel, UiKit::kTop, {0.0f, -120.0f}, {820.0f, 140.0f});
    unlocked->title = s.ui.Label(titleBox, "", 90);
    unlocked->title->SetColor(kGold);
    // The news pops in as the panel opens.
    Handle<TransformAnimations> titlePop = AddPop(titleBox, 0.6f, 1.12f);
    panel->AddComponent<PanelOpened>()->opened.AddPersistentListener([titlePop] { Pop(titlePop.Get()); });
    unlocked->details =
        s.ui.Label(s.ui.Box("Details", panel, UiKit::kTop, {0.0f, -320.0f}, {800.0f, 220.0f}), "", 50);
    unlocked->details->SetWrap(true);
    EUI::Button* ok = s.ui.TextButton("UnlockedContinue", panel, UiKit::kBottom, {0.0f, 120.0f},
                                      {480.0f, 140.0f}, "Continue", kButtonGreen);
    // The button and the modal setup below are given the same function, so a change to how this
    // panel is left belongs in both places.
    ok->onClick.AddPersistentListener(&ReturnFromPanel);
    WithClickSound(ok);
    panel->AddComponent<Panel>()->defaultSelection = ok->GetSceneObject();
    MakeModal(panel, &ReturnFromPanel);
}

} // namespace

void LevelWidgetDock::OnEnable() {
    Dock(widget.Get(), GetSceneObject(), position);
}

void UnlockedPanel::OnEnable() {
    const int level = PlayerStats::UserLevel();
    if (EUI::Text* t = title.Get())
        t->SetText(Culture::Format("Level {0:N0}!", level));
    std::vector<std::string> names;
    if (unlockForLevel)
        names = unlockForLevel(level);
    // The separator goes in only once there is text before it: "A" and "B" give "A, B", and a
    // single name stands alone.
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "" : ", ") + name;
    // Text is empty both when unlockForLevel is unset and when the level brought nothing new.
    if (EUI::Text* t = details.Get())
        t->SetText(text.empty() ? "A new level reached. Keep playing for more!"
                                : "New in the store: " + text);
}

SceneObject* BuildPlayerLevel(SceneBuild& s, GameState* menu, SceneObject* menuCanvas) {
    SceneObject* widget = BuildWidget(s, menuCanvas);
    // The listener keeps handles and looks them up when the menu starts; Dock returns early if
    // either object is gone.
    Handle<SceneObject> widgetHandle = widget;
    Handle<SceneObject> canvasHandle = menuCanvas;
    menu->OnStateStart.AddPersistentListener(
        [widgetHandle, canvasHandle] { Dock(widgetHandle.Get(), canvasHandle.Get(), kMenuWidgetPosition); });
    BuildUnlocked(s);
    return widget;
}

} // namespace Tolvane
