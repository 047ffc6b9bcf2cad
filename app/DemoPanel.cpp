/*
 * Builds the panel's object tree in code and wires its two controls to the bar. The small helpers
 * make placed boxes, stretched labels and the caption text; Build assembles them and fills the
 * DemoPanel handles, and BuildDemoPanel then selects the button. The bar itself holds the current
 * fill: both listeners read it from there and rewrite the caption, so bar and text stay in step.
 */
#include "app/DemoPanel.h"

#include "engine/core/Runtime.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <cmath>
#include <string>

namespace Demo {

using namespace Engine;
using namespace Engine::UI;

namespace {

SceneObject* Box(Runtime& rt, const char* name, SceneObject* parent, Vec2 position, Vec2 size) {
    SceneObject* obj = CreateUIObject(rt, name, parent);
    RectTransform& r = RectTransform::Of(*obj);
    r.SetAnchoredPosition(position);
    r.SetSizeDelta(size);
    return obj;
}

Text* Label(Runtime& rt, SceneObject* parent, const std::string& text, int size, TextAnchor align) {
    SceneObject* obj = CreateUIObject(rt, "Label", parent);
    RectTransform::Of(*obj).StretchToParent();
    auto* t = obj->AddComponent<Text>();
    t->SetText(text);
    t->SetFontSize(size);
    t->SetAlignment(align);
    // Text lies over the controls, so it must not take the pointer hits meant for the button or
    // toggle below it.
    t->SetRaycastTarget(false);
    return t;
}

// The selected control shows at full brightness, the others dimmed, so keyboard focus is plain to see.
ColorBlock FocusColors() {
    ColorBlock c;
    c.normalColor = {0.62f, 0.62f, 0.62f, 1.0f};
    c.highlightedColor = {0.8f, 0.8f, 0.8f, 1.0f};
    c.pressedColor = {0.45f, 0.45f, 0.45f, 1.0f};
    c.selectedColor = {1.0f, 1.0f, 1.0f, 1.0f};
    c.disabledColor = {0.4f, 0.4f, 0.4f, 0.5f};
    return c;
}

std::string Caption(float fill, bool radial) {
    // Rounded, not truncated: repeated steps of 0.1 are inexact in floats, and a fill of 0.6999999
    // has to read 70%, not 69%.
    const int percent = static_cast<int>(std::lround(fill * 100.0f));
    return "<color=#ffd54f>Fill</color> " + std::to_string(percent) + "% - " +
           (radial ? "<color=lime>radial</color>" : "<color=#4fc3f7>horizontal</color>");
}

// Declared ahead so that BuildDemoPanel can call it; the unnamed namespace reopened below is the
// same one, so this is the function defined there.
void Build(Runtime& rt, DemoPanel& out);

} // namespace

DemoPanel BuildDemoPanel(Runtime& rt) {
    DemoPanel out;
    {
        // The inner braces end this scope before the selection is made; keep the selection outside
        // them.
        Runtime::BuildScope scope(rt);
        Build(rt, out);
    }
    // After the scope: the objects are active now, so the selection holds.
    if (EventSystem* es = EventSystem::Current(); es && out.button)
        es->SetSelectedGameObject(out.button->GetSceneObject());
    return out;
}

namespace {

void Build(Runtime& rt, DemoPanel& out) {
    SceneObject* root = rt.CreateObject("DemoCanvas");
    root->AddComponent<Canvas>()->SetSortingOrder(10);
    out.canvas = root;

    SceneObject* panel = Box(rt, "DemoPanel", root, {0.0f, 0.0f}, {820.0f, 900.0f});
    panel->AddComponent<Image>()->SetColor({0.1f, 0.12f, 0.18f, 0.92f});

    Label(rt, Box(rt, "Title", panel, {0.0f, 360.0f}, {760.0f, 110.0f}),
          "<color=yellow>Tolvane</color> engine <color=\"lime\">UI</color>", 64, TextAnchor::MiddleCenter);

    // The bar: a dark track with a filled image over it.
    SceneObject* track = Box(rt, "BarTrack", panel, {0.0f, 190.0f}, {700.0f, 220.0f});
    track->AddComponent<Image>()->SetColor({0.2f, 0.22f, 0.3f, 1.0f});
    SceneObject* fill = CreateUIObject(rt, "BarFill", track);
    RectTransform::Of(*fill).StretchToParent();
    auto* bar = fill->AddComponent<Image>();
    bar->SetColor({0.3f, 0.8f, 0.45f, 1.0f});
    bar->SetType(ImageType::Filled);
    bar->SetFillMethod(FillMethod::Horizontal);
    // The caption below is built with the same 0.4 and horizontal mode; change them together, or
    // the first text disagrees with the bar until a control is used.
    bar->SetFillAmount(0.4f);
    bar->SetRaycastTarget(false);
    out.bar = bar;

    Text* caption = Label(rt, Box(rt, "Caption", panel, {0.0f, 20.0f}, {760.0f, 80.0f}), Caption(0.4f, false),
                          44, TextAnchor::MiddleCenter);
    out.label = caption;

    // The button, with a pop when clicked.
    SceneObject* buttonObj = Box(rt, "FillButton", panel, {0.0f, -140.0f}, {520.0f, 130.0f});
    auto* buttonImage = buttonObj->AddComponent<Image>();
    buttonImage->SetColor({0.35f, 0.6f, 1.0f, 1.0f});
    auto* button = buttonObj->AddComponent<Button>();
    button->SetColors(FocusColors());
    Label(rt, buttonObj, "Fill <color=#ffd54f>+10%</color>", 52, TextAnchor::MiddleCenter);
    auto* animator = buttonObj->AddComponent<Animator>();
    animator->AddState(
        {"Idle", 0.0f, AnimationLoop::Once, {{AnimatedProperty::Scale, std::nullopt, {1, 1, 1, 0}}}});
    // Pop shrinks the button from 1.15 times its size back to 1 over a quarter of a second. Its
    // trigger name must match the one the click listener sets.
    animator->AddState({"Pop",
                        0.25f,
                        AnimationLoop::Once,
                        {{AnimatedProperty::Scale, Vec4{1.15f, 1.15f, 1.0f, 0.0f}, {1, 1, 1, 0}}}});
    animator->AddTransition({"", "Pop", "pop", false, 1.0f});
    animator->AddTransition({"Pop", "Idle", "", true, 1.0f});
    out.button = button;

    // The toggle: a box with a check mark and a caption.
    SceneObject* toggleObj = Box(rt, "RadialToggle", panel, {0.0f, -320.0f}, {520.0f, 110.0f});
    auto* toggleBack = toggleObj->AddComponent<Image>();
    toggleBack->SetColor({0.4f, 0.44f, 0.6f, 1.0f});
    auto* toggle = toggleObj->AddComponent<Toggle>();
    toggle->SetColors(FocusColors());
    SceneObject* boxObj = Box(rt, "Box", toggleObj, {0.0f, 0.0f}, {70.0f, 70.0f});
    // Anchored to the middle of the toggle's left edge, so the position that follows is measured
    // from there: centred at 60 and 70 wide, the box spans 25 to 95.
    RectTransform::Of(*boxObj).SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
    RectTransform::Of(*boxObj).SetAnchoredPosition({60.0f, 0.0f});
    boxObj->AddComponent<Image>()->SetColor({0.9f, 0.9f, 0.95f, 1.0f});
    SceneObject* checkObj = Box(rt, "Check", boxObj, {0.0f, 0.0f}, {44.0f, 44.0f});
    auto* check = checkObj->AddComponent<Image>();
    check->SetColor({0.2f, 0.7f, 0.3f, 1.0f});
    check->SetRaycastTarget(false);
    toggle->SetGraphic(check);
    Text* toggleText = Label(rt, toggleObj, "Radial fill", 44, TextAnchor::MiddleLeft);
    RectTransform& tr = RectTransform::Of(*toggleText->GetSceneObject());
    // The label stretches over the 520-wide toggle. Taking 130 off its width and moving it 65 to
    // the right puts its left edge at 130, clear of the box, and leaves its right edge in place.
    tr.SetSizeDelta({-130.0f, 0.0f});
    tr.SetAnchoredPosition({65.0f, 0.0f});
    out.toggle = toggle;

    // The listeners capture these handles by value, because they outlive this function's locals;
    // each handle is tested before use, as its object may have been destroyed by then.
    Handle<Image> barHandle = bar;
    Handle<Text> captionHandle = caption;
    Handle<Animator> animatorHandle = animator;
    Handle<Toggle> toggleHandle = toggle;
    button->onClick.AddListener([=] {
        if (!barHandle)
            return;
        float next = barHandle->FillAmount() + 0.1f;
        // The margin lets a sum that rounds to just above 1 still count as a full bar. From 0.4,
        // six clicks reach 1.0 and the seventh, at 1.1, goes back to 0.
        if (next > 1.0001f)
            next = 0.0f;
        barHandle->SetFillAmount(next);
        if (captionHandle)
            captionHandle->SetText(Caption(next, toggleHandle && toggleHandle->IsOn()));
        if (animatorHandle)
            animatorHandle->SetTrigger("pop");
    });
    toggle->onValueChanged.AddListener([=](bool radial) {
        if (!barHandle)
            return;
        // The origin is set together with the method, so switching back to horizontal does not
        // keep the radial fill's origin of 2. The fill amount is untouched.
        barHandle->SetFillMethod(radial ? FillMethod::Radial360 : FillMethod::Horizontal);
        if (radial)
            barHandle->SetFillOrigin(2);
        else
            barHandle->SetFillOrigin(0);
        if (captionHandle)
            captionHandle->SetText(Caption(barHandle->FillAmount(), radial));
    });
}

} // namespace

} // namespace Demo
