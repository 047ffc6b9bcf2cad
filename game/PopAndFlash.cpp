/*
 * Builds scale pops and colour glows from animation components and starts them on request. AddPop
 * leaves its animation disabled until Pop rewinds and enables it. AddGlow makes a transparent
 * image, which Flicker animates through a component added for each run and AddFlash pairs with a
 * lasting fade component. Pop and Flicker consult MotionGate on each call.
 */
#include "game/PopAndFlash.h"

#include "animation/CrossFadeColor.h"
#include "animation/ImageColorAnimation.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ColourMark.h"
#include "game/SceneBuild.h"

namespace Tolvane {

namespace {
constexpr float kRiseSeconds = 0.14f;
constexpr float kSettleSeconds = 0.1f;
constexpr float kGrowSeconds = 0.2f;

// Scales x and y alike and keeps z at 1.
TransformAnimation ScaleStep(float from, float to, float seconds) {
    TransformAnimation step;
    step.animationType = AnimationType::SCALE;
    step.from = Engine::Vec3(from, from, 1.0f);
    step.to = Engine::Vec3(to, to, 1.0f);
    step.duration = seconds;
    return step;
}
} // namespace

TransformAnimations* AddPop(Engine::SceneObject* obj, float from, float peak) {
    auto* pop = obj->AddComponent<TransformAnimations>();
    pop->loop = false;
    // From 0.5 with a peak of 1.2, the scale rises to 1.2 in 0.14 seconds and settles to 1 in
    // another 0.1. A peak of 1 or less is not used as a scale: one step of 0.2 seconds goes
    // straight to 1.
    if (peak > 1.0f) {
        pop->animations.push_back(ScaleStep(from, peak, kRiseSeconds));
        pop->animations.push_back(ScaleStep(peak, 1.0f, kSettleSeconds));
    } else {
        pop->animations.push_back(ScaleStep(from, 1.0f, kGrowSeconds));
    }
    pop->SetEnabled(false);
    return pop;
}

void Pop(TransformAnimations* pop) {
    if (!pop)
        return;
    // Sets full size explicitly, because an earlier pop may have been stopped partway through its
    // scaling.
    if (MotionGate::Reduced()) {
        pop->SetEnabled(false);
        pop->GetTransform().SetLocalScale(Engine::Vec3(1.0f));
        return;
    }
    // Rewinding before enabling makes a pop that has already played start again from its first
    // step.
    pop->ResetTrigger();
    pop->SetEnabled(true);
}

Engine::SceneObject* AddGlow(SceneBuild& s, Engine::SceneObject* box) {
    Engine::SceneObject* glow = Engine::UI::CreateUIObject(s.rt, "Flash", box);
    Engine::UI::RectTransform& rect = Engine::UI::RectTransform::Of(*glow);
    rect.StretchToParent();
    // With stretched anchors this is added to the parent's size: a 900 by 100 box gets a 680 by 86
    // glow.
    rect.SetSizeDelta({-220.0f, -14.0f});     // hugs the text rather than the whole line
    glow->GetTransform().SetAsFirstSibling(); // drawn behind the box's text
    s.ui.Panel(glow, Engine::Rgba(0.0f))->SetRaycastTarget(false);
    return glow;
}

void Flicker(Engine::SceneObject* glow, const Engine::Rgba& color, float legSeconds, int legs) {
    if (!glow || legs < 1 || MotionGate::Reduced())
        return;
    if (auto* running = glow->GetComponent<Tolvane::UI::ImageColorAnimation>())
        glow->GetRuntime().Destroy(running); // shown again mid-flicker: start over
    if (auto* image = glow->GetComponent<Engine::UI::Image>())
        image->SetColor(color); // lit from the first frame shown
    // The first leg is not a repeat, so 3 legs pass 2; the check for legs below 1 keeps this from
    // going negative.
    glow->AddComponent<Tolvane::UI::ImageColorAnimation>()->Init(legSeconds, color,
                                                                 {color.r, color.g, color.b, 0.0f}, legs - 1);
}

Engine::SceneObject* AddFlash(SceneBuild& s, Engine::SceneObject* box, const Engine::Rgba& color,
                              float seconds) {
    Engine::SceneObject* glow = AddGlow(s, box);
    auto* flash = glow->AddComponent<Tolvane::UI::CrossFadeColor>();
    flash->duration = seconds;
    flash->startColor = color;
    // Only alpha changes, so the glow fades out without shifting its hue.
    flash->targetColor = {color.r, color.g, color.b, 0.0f};
    return glow;
}

} // namespace Tolvane
