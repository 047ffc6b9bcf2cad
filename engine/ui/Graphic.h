#pragma once
// Base of every visible UI element (Image, Text): a colour, whether it catches the pointer, and a tint
// that selectable transitions drive without touching the colour. The canvas traversal asks each
// enabled graphic to append its triangles to the frame's draw list.

#include "engine/core/Component.h"
#include "engine/render/DrawList.h"
#include "engine/ui/UITypes.h"

#include <span>
#include <vector>

namespace Engine {
class TextRenderer;
}

namespace Engine::UI {

class RectTransform;

// What a graphic needs to draw itself this frame.
struct UIDrawContext {
    DrawList& list;
    Affine2 toScreen;                // the graphic's local space -> screen pixels (top-left origin, y down)
    Rect rect;                       // the graphic's rectangle in its local space
    float alpha = 1.0f;              // product of the canvas groups above
    float scale = 1.0f;              // screen pixels per canvas unit
    TextRenderer* text = nullptr;    // null when no text renderer exists
    std::vector<UIVertex>& vertices; // scratch buffers, reused between graphics
    std::vector<int>& indices;

    // Appends `vertices` (positions in local space, converted here) with `indices` to the list.
    void AddLocal(const Texture2D* texture);
};

class Graphic : public Component {
public:
    Rgba Color() const { return m_color; }
    void SetColor(const Rgba& color) { m_color = color; }
    bool RaycastTarget() const { return m_raycastTarget; }
    void SetRaycastTarget(bool on) { m_raycastTarget = on; }
    Rgba TintColor() const { return m_tint; }
    void SetTintColor(const Rgba& tint) { m_tint = tint; }

    RectTransform& GetRectTransform();
    // Colour times tint, with `inheritedAlpha` (the canvas groups' product) multiplied into alpha.
    Rgba DrawColor(float inheritedAlpha) const;
    // The colour as it will be drawn, canvas groups included.
    Rgba EffectiveColor() const;

    virtual void Draw(UIDrawContext& context) = 0;
    // Whether a point in local space hits this graphic (default: inside its rectangle).
    virtual bool HitTest(const Rect& rect, Vec2 localPoint) const { return rect.Contains(localPoint); }

    void Awake() override;

private:
    Rgba m_color = Colors::White;
    Rgba m_tint = Colors::White;
    bool m_raycastTarget = true;
};

} // namespace Engine::UI
