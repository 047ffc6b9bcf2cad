#include "game/UiKit.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/Sprites.h"

namespace Tolvane {

using namespace Engine;
using Engine::UI::RectTransform;

namespace {

// The focused control at full brightness, the others a little dimmed, so keyboard focus shows.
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
    root->AddComponent<UI::Canvas>()->SetSortingOrder(sortingOrder);
    return root;
}

SceneObject* UiKit::Box(const char* name, SceneObject* parent, Vec2 anchor, Vec2 position, Vec2 size) {
    SceneObject* obj = UI::CreateUIObject(m_rt, name, parent);
    RectTransform& r = RectTransform::Of(*obj);
    r.SetAnchors(anchor, anchor);
    r.SetPivot({0.5f, 0.5f});
    r.SetAnchoredPosition(position);
    r.SetSizeDelta(size);
    return obj;
}

UI::Image* UiKit::Panel(SceneObject* box, const Rgba& color) {
    auto* image = box->AddComponent<UI::Image>();
    image->SetSprite(m_panel);
    image->SetType(UI::ImageType::Sliced);
    image->SetBorder(Vec4(kPanelBorder));
    image->SetColor(color);
    return image;
}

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
    SceneObject* iconObj = Box("Icon", obj, kCentre, {0.0f, 0.0f}, {diameter * 0.55f, diameter * 0.55f});
    auto* image = iconObj->AddComponent<UI::Image>();
    image->SetSprite(std::move(icon));
    image->SetRaycastTarget(false);
    return button;
}

} // namespace Tolvane
