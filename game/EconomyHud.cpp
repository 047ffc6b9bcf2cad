// The coins on the game's screens: the menu's coin bar with the timed bonus, the balance in both
// puzzles, and the pay-out line of the results screens.

#include "animation/SpriteImageAnimation.h"
#include "economy/BankLabel.h"
#include "economy/BonusButton.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/ColourMark.h"
#include "game/EconomyScreens.h"
#include "game/EquippedMusic.h"
#include "game/LevelUnlocks.h"

namespace Tolvane {

using namespace Engine;
using namespace SceneStyle;
namespace EUI = Engine::UI;
using EUI::RectTransform;

namespace {

constexpr Rgba kCoinBar{0.12f, 0.13f, 0.24f, 0.9f};
constexpr Rgba kBonusGold{0.86f, 0.62f, 0.16f, 1.0f};

// The bonus pulses while it can be collected and rests while it counts down; the pulse is
// decoration, so it also holds still on a screen left without input.
void AddBonusPulse(EUI::Animator* animator) {
    // Idle names only its end scale, 1, and no start value, because the pulse can be cut off at
    // any size between 1 and 1.1.
    animator->AddState(
        {"idle", 0.2f, EUI::AnimationLoop::Once, {{EUI::AnimatedProperty::Scale, std::nullopt, Vec4(1.0f)}}});
    animator->AddState({"pulse",
                        0.45f,
                        EUI::AnimationLoop::PingPong,
                        {{EUI::AnimatedProperty::Scale, Vec4(1.0f), Vec4(1.1f, 1.1f, 1.0f, 1.0f)}},
                        /*decorative=*/true});
    // Whatever drives this animator has to use exactly the names "bonus" and "not_ready" to move
    // it between the two states.
    animator->AddTransition({"", "pulse", "bonus"});
    animator->AddTransition({"", "idle", "not_ready"});
    animator->SetDefaultState("idle");
}

// The coin bar's coin turns over now and then: a half turn in one frame a beat, then it rests on
// its face for a while. Under reduced motion it stays face on.
constexpr int kCoinRestFrames = 28;
constexpr float kCoinSpinRate = 0.08f; // just under a decoration beat: one frame each beat

// Does nothing when the coin object, its image or the turn frames are missing, so the coin then
// just keeps the sprite it has.
void SpinCoin(SceneBuild& s, SceneObject* coin) {
    const std::vector<SpritePtr>& turn = s.content.sprites.coinSpin;
    auto* image = coin ? coin->GetComponent<EUI::Image>() : nullptr;
    if (!image || turn.empty())
        return;
    // The hold callback outlives this function, so it captures a handle, tested before use, and
    // its own pointer to the face sprite rather than references to locals.
    Handle<EUI::Image> face = image;
    SpritePtr still = turn.front();
    auto* spin = AddDecoration<SpriteImageAnimation>(*coin, [face, still] {
        if (face)
            face->SetSprite(still);
    });
    spin->sprites = turn;
    // The rest is made of repeated frames, not a timer: a turn of 8 frames becomes 36 entries, the
    // last 28 all showing the first frame. A longer pause needs more copies, while a slower rate
    // would also slow the turn.
    spin->sprites.insert(spin->sprites.end(), kCoinRestFrames, turn.front());
    spin->rate = kCoinSpinRate;
}

} // namespace

// The first clip of that name wins. An unknown name gives null without a warning, and the callers
// in these screens store that null in the component as it is.
AudioClipPtr EffectClip(const SceneBuild& s, std::string_view name) {
    for (const AudioClipReference& clip : s.content.sounds.effects)
        if (clip.name == name)
            return clip.clip;
    return nullptr;
}

// Three levels work together: the view takes the drags, the scroll component moves the list, and
// the layout places the rows. The inner list is returned, not the view, so rows added to the
// result scroll.
SceneObject* AddScrollList(SceneBuild& s, SceneObject* parent, Vec2 position, Vec2 size) {
    SceneObject* view = s.ui.Box("View", parent, UiKit::kTop, position, size);
    view->AddComponent<EUI::Image>()->SetColor(Rgba(0.0f)); // catches the drags
    auto* scroll = view->AddComponent<EUI::ScrollRect>();
    scroll->SetHorizontal(false);
    SceneObject* list = EUI::CreateUIObject(s.rt, "Rows", view);
    RectTransform& listRect = RectTransform::Of(*list);
    // Anchored along the view's whole top edge with no extra width, the list is as wide as the
    // view. The pivot at its top keeps the first row in place while the list grows downwards.
    listRect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    listRect.SetPivot({0.5f, 1.0f});
    listRect.SetSizeDelta({0.0f, 0.0f});
    scroll->SetContent(&listRect);
    auto* layout = list->AddComponent<EUI::VerticalLayoutGroup>();
    layout->SetSpacing(16.0f);
    layout->SetChildControlWidth(true);
    // The list starts with no height and takes it from its rows, so rows can be added later
    // without setting a size here.
    layout->SetFitContentHeight(true);
    return list;
}

// Every measure inside follows from the box height, so one function serves the menu bar and the
// results row. The coin must keep the name "Coin", by which the menu finds it to make it spin.
void AddCoinBalance(SceneBuild& s, SceneObject* parent, Vec2 anchor, Vec2 position, Vec2 size) {
    SceneObject* box = s.ui.Box("CoinBalance", parent, anchor, position, size);
    const float side = size.y * 0.7f;
    SceneObject* coin = s.ui.Box("Coin", box, {0.0f, 0.5f}, {side * 0.5f + 14.0f, 0.0f}, {side, side});
    auto* coinImage = coin->AddComponent<EUI::Image>();
    coinImage->SetSprite(s.content.sprites.coin);
    // The coin ignores the pointer, so a tap on it reaches what lies beneath, such as the menu's
    // bank button.
    coinImage->SetRaycastTarget(false);
    EUI::Text* text = s.ui.Label(box, "0", static_cast<int>(size.y * 0.55f), EUI::TextAnchor::MiddleLeft);
    RectTransform& r = RectTransform::Of(*text->GetSceneObject());
    // Shrinking the stretched label and moving it by half as much clears the coin and keeps the
    // right edge. In a 320 by 100 box the coin is 70 wide and ends at 84; the text runs from 104
    // to 320.
    r.SetSizeDelta({-(side + 34.0f), 0.0f});
    r.SetAnchoredPosition({(side + 34.0f) * 0.5f, 0.0f});
    text->SetColor({1.0f, 0.9f, 0.55f, 1.0f});
    auto* label = text->GetSceneObject()->AddComponent<BankLabel>();
    label->format = "{0:N0}";
    label->audioClip = EffectClip(s, "coin");
}

// Returns the object that carries the pay-out, or null when no bank data is loaded; the row is
// built either way. In the row of 760 the amount fills 0 to 380 and the balance 420 to 760.
SceneObject* AddPayoutDisplay(SceneBuild& s, SceneObject* parent, Vec2 anchor, Vec2 position,
                              bool blockGame) {
    SceneObject* host = parent;
    // A parent that is already under a canvas is used directly; otherwise the row gets a canvas of
    // its own.
    if (!parent->GetComponentInParent<EUI::Canvas>())
        host = s.ui.Canvas("PayoutCanvas", parent);
    SceneObject* row = s.ui.Box("Payout", host, anchor, position, {760.0f, 90.0f});
    EUI::Text* amount = s.ui.Label(s.ui.Box("Amount", row, {0.0f, 0.5f}, {190.0f, 0.0f}, {380.0f, 90.0f}), "",
                                   56, EUI::TextAnchor::MiddleCenter);
    amount->SetColor({1.0f, 0.86f, 0.4f, 1.0f});
    AddCoinBalance(s, row, {1.0f, 0.5f}, {-170.0f, 0.0f}, {340.0f, 90.0f});
    // The pay-out goes on the parent, not on the row's canvas, and comes after the balance so that
    // the label exists before coins are paid.
    return AddCoinPayout(s, parent, blockGame, amount);
}

void BuildMenuEconomy(SceneBuild& s, SceneObject* canvas) {
    SceneObject* bar = s.ui.Box("CoinBar", canvas, UiKit::kTop, {0.0f, -85.0f}, {1040.0f, 130.0f});
    // The balance opens the bank.
    EUI::Button* balance =
        s.ui.TextButton("OpenBank", bar, {0.0f, 0.5f}, {170.0f, 0.0f}, {330.0f, 120.0f}, "", kCoinBar);
    AddCoinBalance(s, balance->GetSceneObject(), UiKit::kCentre, {0.0f, 0.0f}, {320.0f, 100.0f});
    // This has to follow AddCoinBalance, which makes the coin. The search starts at this button,
    // so other balances on the canvas are left alone.
    SpinCoin(s, FindBelow(balance->GetSceneObject(), "Coin"));
    SwitchTo(balance, s.game, kBankState);
    WithClickSound(balance);

    EUI::Button* store = s.ui.TextButton("OpenItems", bar, UiKit::kCentre, {0.0f, 0.0f}, {250.0f, 120.0f},
                                         "Store", kButtonBlue);
    SwitchTo(store, s.game, kItemsState);
    WithClickSound(store);

    EUI::Button* bonusButton =
        s.ui.TextButton("Bonus", bar, {1.0f, 0.5f}, {-175.0f, 0.0f}, {330.0f, 120.0f}, "", kBonusGold);
    EUI::Text* caption = bonusButton->GetSceneObject()->GetComponentInChildren<EUI::Text>(true);
    caption->SetFontSize(48);
    auto* animator = bonusButton->GetSceneObject()->AddComponent<EUI::Animator>();
    AddBonusPulse(animator);
    // Under reduced motion the button stands at its own size.
    auto* gate = bonusButton->GetSceneObject()->AddComponent<MotionGate>();
    // The gate is attached by hand because AddDecoration would mark the whole component
    // decorative, while here only the pulse state is.
    gate->animation = animator;
    Handle<SceneObject> bonusObject = bonusButton->GetSceneObject();
    // Switching the animator off in mid-pulse can leave the button up to a tenth too large, so the
    // scale is put back to 1.
    gate->onHold = [bonusObject] {
        if (bonusObject)
            bonusObject->GetTransform().SetLocalScale(Vec3(1.0f));
    };
    auto* bonus = bonusButton->GetSceneObject()->AddComponent<BonusSystem::BonusButton>();
    bonusButton->GetSceneObject()->AddComponent<BonusSystem::BonusSprite>(); // the bonus's picture
    // Without bank data the bonus keeps the amount and period its component starts with.
    if (s.content.bank) {
        bonus->bonusAmount = s.content.bank->bonus.amount;
        bonus->bonusTime = s.content.bank->bonus.periodSeconds;
    }
    bonus->audioClip = EffectClip(s, "level-complete");
    bonus->label = caption;
    bonus->animator = animator;
    bonusButton->onClick.AddPersistentListener(bonus, &BonusSystem::BonusButton::CollectCoins);
    // The click sound would cover the bonus's own.

    canvas->AddComponent<EquippedMusic>()->playWhenEnabled = true;
}

} // namespace Tolvane
