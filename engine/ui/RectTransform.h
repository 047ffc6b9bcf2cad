#pragma once
// The layout rectangle of a UI element, placed in its parent's rectangle by anchors:
//   size            = parentSize * (anchorMax - anchorMin) + sizeDelta
//   pivot position  = the anchor reference point lerp(anchorMin, anchorMax, pivot) in the parent's
//                     rectangle, plus anchoredPosition
// The element's Transform local position (x, y) follows that pivot position (relative to the parent's
// pivot), so the Transform chain carries it to the canvas with every parent's scale and rotation.
// Moving the Transform directly moves anchoredPosition by the same amount. Values are pulled lazily:
// reading a rectangle brings it up to date with the canvas size, the parents and the edited values.
// Get one with RectTransform::Of(obj); Canvas and Graphic add one themselves.

#include "engine/core/Component.h"
#include "engine/ui/UITypes.h"

#include <cstdint>
#include <string>

namespace Engine::UI {

class Canvas;

class RectTransform : public Component {
public:
    // The RectTransform of `obj`, added when it has none.
    static RectTransform& Of(SceneObject& obj);

    Vec2 AnchorMin() const { return m_anchorMin; }
    void SetAnchorMin(Vec2 v) { m_anchorMin = v; }
    Vec2 AnchorMax() const { return m_anchorMax; }
    void SetAnchorMax(Vec2 v) { m_anchorMax = v; }
    void SetAnchors(Vec2 min, Vec2 max) {
        m_anchorMin = min;
        m_anchorMax = max;
    }
    Vec2 Pivot() const { return m_pivot; }
    void SetPivot(Vec2 v) { m_pivot = v; }
    Vec2 AnchoredPosition();
    void SetAnchoredPosition(Vec2 v);
    Vec2 SizeDelta() const { return m_sizeDelta; }
    void SetSizeDelta(Vec2 v) { m_sizeDelta = v; }
    // Stretches to fill the parent (anchors 0..1, no size delta, no offset).
    void StretchToParent();

    enum class Axis { Horizontal, Vertical };
    // Sets the width or height, keeping the anchors (changes sizeDelta).
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // The rectangle in local canvas units, relative to the pivot: x, y = -pivot * size.
    Rect GetRect();
    Vec2 Size() { return GetRect().Size(); }
    // The four corners in canvas units (lower-left, upper-left, upper-right, lower-right), after every
    // scale and rotation up to the canvas.
    void GetCanvasCorners(Vec2 (&corners)[4]);
    // Axis-aligned bounds of those corners in canvas units.
    Rect CanvasRect();
    // The same bounds in screen pixels from the top-left corner (y down), as drawn.
    Rect ScreenRect();
    // True when a pointer position (screen pixels from the lower-left) lies inside the rectangle.
    bool ContainsPointer(Vec2 pointer);
    // The canvas this element is drawn on (its own or its nearest ancestor's), or null.
    Canvas* GetCanvas() const;
    // Local space of this element -> canvas units (brings the layout up to date first).
    Affine2 LocalToCanvas();

    // The layout the children see; the canvas traversal passes it down instead of pulling it again.
    struct Frame {
        Vec2 size{0.0f};
        Vec2 pivot{0.0f};
    };
    // Brings this element up to date with a parent frame; returns its own frame.
    Frame UpdateLayout(const Frame* parent);
    // Brings this element up to date by pulling its parents first.
    Frame UpdateLayout();

private:
    friend class Canvas;
    void AttachCanvas(Canvas* canvas);
    Frame ParentFrame();
    void AdoptTransformMoves();

    Vec2 m_anchorMin{0.5f, 0.5f};
    Vec2 m_anchorMax{0.5f, 0.5f};
    Vec2 m_pivot{0.5f, 0.5f};
    Vec2 m_anchoredPosition{0.0f, 0.0f};
    Vec2 m_sizeDelta{100.0f, 100.0f};

    Handle<Canvas> m_canvas; // set when this object carries a canvas
    Frame m_frame;           // last computed
    bool m_written = false;  // the local position below was written by the layout
    Vec2 m_writtenPosition{0.0f};
    Transform* m_parentSeen = nullptr; // the parent m_parentRect was looked up for
    Handle<RectTransform> m_parentRect;
};

// A new active object with a RectTransform, under `parent` (or a root).
SceneObject* CreateUIObject(Runtime& runtime, std::string name, SceneObject* parent = nullptr);

} // namespace Engine::UI
