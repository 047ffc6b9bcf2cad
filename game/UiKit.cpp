/*
 * Builds the common pieces of the screens: a canvas with a centred column, placed boxes, panels,
 * labels, and buttons with a focus frame. Box does the placing; the button methods add a
 * background image, the button itself, a caption or icon, and last the frame. Captions, icons and
 * frames switch their raycasts off, so a press lands on the control's own object.
 */
#include "game/UiKit.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/FocusOutline.h"
#include "game/Sprites.h"

namespace Tolvane {

using namespace Engine;
using Engine::UI::RectTransform;

namespace {

// The focused control at full brightness, the others a little dimmed; the focus frame marks it too.
UI::ColorBlock ButtonColors() {
    UI::ColorBlock c;
    c.normalColor = {0.82f, 0.82f, 0.82f, 1.0f};
    c.highlightedColor = {0.95f, 0.95f, 0.95f, 1.0f};
    c.pressedColor = {0.6f, 0.6f, 0.6f, 1.0f};
    c.selectedColor = {1.0f, 1.0f, 1.0f, 1.0f};
    c.disabledColor = {0.45f, 0.45f, 0.45f, 0.45f};
    return c;
}

} // namespace

SceneObject* UiKit::Canvas(const char* name, SceneObject* parent, int sortingOrder) {
    SceneObject* root = m_rt.CreateObject(name, parent);
    auto* canvas = root->AddComponent<UI::Canvas>();
    canvas->SetSortingOrder(sortingOrder);
    canvas->SetReferenceResolution({kColumnWidth, kColumnHeight});
    canvas->SetScaleMode(UI::CanvasScaleMode::Expand);
    // Screens build inside this column, not on the canvas root. Its anchors meet at the middle in
    // x and span the full height in y, so the size delta means a fixed width of kColumnWidth and
    // no extra height.
    SceneObject* column = UI::CreateUIObject(m_rt, "Column", root);
    RectTransform& r = RectTransform::Of(*column);
    r.SetAnchors({0.5f, 0.0f}, {0.5f, 1.0f});
    r.SetPivot({0.5f, 0.5f});
    r.SetAnchoredPosition({0.0f, 0.0f});
    r.SetSizeDelta({kColumnWidth, 0.0f});
    return column;
}

// Both anchors are the same point, so size is the box's real size and position is the offset of
// its centre: at the top edge, y -200 with a height of 160 covers 120 to 280 below it.
SceneObject* UiKit::Box(const char* name, SceneObject* parent, Vec2 anchor, Vec2 position, Vec2 size) {
    SceneObject* obj = UI::CreateUIObject(m_rt, name, parent);
    RectTransform& r = RectTransform::Of(*obj);
    r.SetAnchors(anchor, anchor);
    r.SetPivot({0.5f, 0.5f});
    r.SetAnchoredPosition(position);
    r.SetSizeDelta(size);
    return obj;
}

void UiKit::FocusFrame(SceneObject* control) {
    constexpr float kGap = 10.0f, kThick = 9.0f;
    constexpr Rgba kFocusGold{1.0f, 0.84f, 0.35f, 1.0f};
    SceneObject* frame = UI::CreateUIObject(m_rt, "Focus", control);
    RectTransform::Of(*frame).StretchToParent();
    struct Bar {
        Vec2 min, max, pivot, position, size;
    };
    // The top and bottom bars reach past the corners, and the side bars only fill the height
    // between them. Around a 170 by 80 control the former are 208 wide and the latter 100 tall.
    const float span = 2.0f * (kGap + kThick);
    // Top, bottom, left, right. Each pivot is on the bar's edge facing the control, so kGap is the
    // clear space between them.
    for (const Bar& b : {Bar{{0, 1}, {1, 1}, {0.5f, 0}, {0, kGap}, {span, kThick}},
                         Bar{{0, 0}, {1, 0}, {0.5f, 1}, {0, -kGap}, {span, kThick}},
                         Bar{{0, 0}, {0, 1}, {1, 0.5f}, {-kGap, 0}, {kThick, 2.0f * kGap}},
                         Bar{{1, 0}, {1, 1}, {0, 0.5f}, {kGap, 0}, {kThick, 2.0f * kGap}}}) {
        SceneObject* bar = UI::CreateUIObject(m_rt, "Edge", frame);
        RectTransform& r = RectTransform::Of(*bar);
        r.SetAnchors(b.min, b.max);
        r.SetPivot(b.pivot);
        r.SetAnchoredPosition(b.position);
        r.SetSizeDelta(b.size);
        auto* image = bar->AddComponent<UI::Image>();
        image->SetColor(kFocusGold);
        image->SetRaycastTarget(false);
    }
    frame->SetActive(false);
    control->AddComponent<FocusOutline>()->frame = frame;
}

UI::Image* UiKit::Panel(SceneObject* box, const Rgba& color) {
    auto* image = box->AddComponent<UI::Image>();
    image->SetSprite(m_panel);
    image->SetType(UI::ImageType::Sliced);
    image->SetBorder(Vec4(kPanelBorder));
    image->SetColor(color);
    return image;
}

// The text goes on a child that fills the box, leaving the box free to carry its own image, as in
// TextButton.
UI::Text* UiKit::Label(SceneObject* box, const std::string& text, int size, UI::TextAnchor align) {
    SceneObject* obj = UI::CreateUIObject(m_rt, "Label", box);
    RectTransform::Of(*obj).StretchToParent();
    auto* t = obj->AddComponent<UI::Text>();
    t->SetText(text);
    t->SetFontSize(size);
    t->SetAlignment(align);
    t->SetRaycastTarget(false);
    return t;
}

UI::Button* UiKit::TextButton(const char* name, SceneObject* parent, Vec2 anchor, Vec2 position, Vec2 size,
                              const std::string& caption, const Rgba& color) {
    SceneObject* obj = Box(name, parent, anchor, position, size);
    Panel(obj, color);
    auto* button = obj->AddComponent<UI::Button>();
    button->SetColors(ButtonColors());
    Label(obj, caption, 56);
    FocusFrame(obj);
    return button;
}

UI::Button* UiKit::IconButton(const char* name, SceneObject* parent, Vec2 anchor, Vec2 position,
                              float diameter, SpritePtr icon, const Rgba& color) {
    SceneObject* obj = Box(name, parent, anchor, position, {diameter, diameter});
    auto* disc = obj->AddComponent<UI::Image>();
    disc->SetSprite(m_circle);
    disc->SetColor(color);
    auto* button = obj->AddComponent<UI::Button>();
    button->SetColors(ButtonColors());
    // A square of 0.55 of the diameter has a diagonal of about 0.78, so the icon's corners stay
    // inside the disc.
    SceneObject* iconObj = Box("Icon", obj, kCentre, {0.0f, 0.0f}, {diameter * 0.55f, diameter * 0.55f});
    auto* image = iconObj->AddComponent<UI::Image>();
    image->SetSprite(std::move(icon));
    image->SetRaycastTarget(false);
    FocusFrame(obj);
    return button;
}

} // namespace Tolvane
