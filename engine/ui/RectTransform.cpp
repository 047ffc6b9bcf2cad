/*
 * Computes an element's size and pivot position from its parent's frame and writes the position
 * into the Transform, whose chain then maps local points to canvas units. Reading a rectangle
 * pulls the layout up through the parents until it meets a canvas or a parent without a
 * RectTransform. The last written position is remembered, so a move made directly on the Transform
 * can be told from the layout's own write and folded into the anchored position.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"

#include <algorithm>

namespace Engine::UI {

RectTransform& RectTransform::Of(SceneObject& obj) {
    if (auto* r = obj.GetComponent<RectTransform>())
        return *r;
    return *obj.AddComponent<RectTransform>();
}

void RectTransform::AttachCanvas(Canvas* canvas) {
    m_canvas = canvas;
}

Vec2 RectTransform::AnchoredPosition() {
    AdoptTransformMoves();
    return m_anchoredPosition;
}

void RectTransform::SetAnchoredPosition(Vec2 v) {
    // A pending Transform move is absorbed before the overwrite; otherwise the next layout would
    // add it on top of the new value.
    AdoptTransformMoves();
    m_anchoredPosition = v;
}

void RectTransform::StretchToParent() {
    m_anchorMin = {0.0f, 0.0f};
    m_anchorMax = {1.0f, 1.0f};
    m_sizeDelta = {0.0f, 0.0f};
    SetAnchoredPosition({0.0f, 0.0f});
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int i = axis == Axis::Horizontal ? 0 : 1;
    const Frame parent = ParentFrame();
    // With a parent 800 wide and anchors 0.25 to 0.75, the anchors already give 400, so a
    // requested width of 500 stores a delta of 100.
    m_sizeDelta[i] = size - parent.size[i] * (m_anchorMax[i] - m_anchorMin[i]);
}

// Someone moved the Transform since the layout last wrote it: keep that move as part of the
// anchored position, so it survives the next layout.
void RectTransform::AdoptTransformMoves() {
    // Before the first layout write there is no position to compare with, and an element carrying
    // a canvas is not positioned by its anchors.
    if (!m_written || m_canvas)
        return;
    const Vec3 local = GetTransform().LocalPosition();
    const Vec2 now{local.x, local.y};
    if (now != m_writtenPosition) {
        m_anchoredPosition += now - m_writtenPosition;
        m_writtenPosition = now;
    }
}

RectTransform::Frame RectTransform::ParentFrame() {
    Transform* parent = GetTransform().Parent();
    // The lookup is cached per parent, but a null handle repeats it, so a RectTransform added to
    // the same parent later is still found.
    if (parent != m_parentSeen || !m_parentRect) {
        m_parentSeen = parent;
        m_parentRect = parent ? parent->GetSceneObject().GetComponent<RectTransform>() : nullptr;
    }
    if (RectTransform* p = m_parentRect.Get())
        return p->UpdateLayout();
    // A zero-sized frame makes the anchors contribute nothing: the size is then sizeDelta and the
    // local position is anchoredPosition.
    return {};
}

RectTransform::Frame RectTransform::UpdateLayout() {
    if (m_canvas)
        return UpdateLayout(nullptr);
    const Frame parent = ParentFrame();
    return UpdateLayout(&parent);
}

RectTransform::Frame RectTransform::UpdateLayout(const Frame* parent) {
    if (Canvas* canvas = m_canvas.Get()) {
        // The canvas rectangle is the screen, with its origin at the lower-left corner.
        m_frame = {canvas->Size(), {0.0f, 0.0f}};
        return m_frame;
    }
    AdoptTransformMoves();
    const Frame p = parent ? *parent : Frame{};
    m_frame.size = p.size * (m_anchorMax - m_anchorMin) + m_sizeDelta;
    m_frame.pivot = m_pivot;
    const Vec2 anchorRef = m_anchorMin + (m_anchorMax - m_anchorMin) * m_pivot;
    // Measured from the parent's pivot. For a parent 200 wide with pivot 0.5, both anchors at 1
    // and an offset of -10, x is -100 + 200 - 10 = 90.
    const Vec2 local = -p.pivot * p.size + p.size * anchorRef + m_anchoredPosition;
    Transform& t = GetTransform();
    const Vec3 current = t.LocalPosition();
    if (current.x != local.x || current.y != local.y)
        t.SetLocalPosition({local.x, local.y, current.z});
    m_written = true;
    m_writtenPosition = local;
    return m_frame;
}

Rect RectTransform::GetRect() {
    const Frame f = UpdateLayout();
    return {-f.pivot.x * f.size.x, -f.pivot.y * f.size.y, f.size.x, f.size.y};
}

Canvas* RectTransform::GetCanvas() const {
    return GetSceneObject()->GetComponentInParent<Canvas>();
}

Affine2 RectTransform::LocalToCanvas() {
    UpdateLayout();
    Affine2 m;
    for (const Transform* t = &GetTransform(); t; t = t->Parent()) {
        // Stops before applying the canvas object's own matrix, which keeps the result in canvas
        // units.
        if (t->GetSceneObject().GetComponent<Canvas>())
            break;
        m = Affine2::FromMatrix(t->LocalMatrix()) * m;
    }
    return m;
}

void RectTransform::GetCanvasCorners(Vec2 (&corners)[4]) {
    const Rect r = GetRect();
    const Affine2 m = LocalToCanvas();
    corners[0] = m.Apply({r.x, r.y});
    corners[1] = m.Apply({r.x, r.y + r.height});
    corners[2] = m.Apply({r.x + r.width, r.y + r.height});
    corners[3] = m.Apply({r.x + r.width, r.y});
}

Rect RectTransform::CanvasRect() {
    Vec2 c[4];
    GetCanvasCorners(c);
    Vec2 lo = c[0], hi = c[0];
    for (const Vec2& p : c) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Rect RectTransform::ScreenRect() {
    const Rect r = CanvasRect();
    const Canvas* canvas = GetCanvas();
    if (!canvas)
        return r;
    // Canvas y grows upward and screen y downward, so the upper edge, r.y + r.height, becomes the
    // screen rectangle's y.
    const Vec2 topLeft = canvas->CanvasToScreen({r.x, r.y + r.height});
    const float s = canvas->ScaleFactor();
    return {topLeft.x, topLeft.y, r.width * s, r.height * s};
}

bool RectTransform::ContainsPointer(Vec2 pointer) {
    const Canvas* canvas = GetCanvas();
    const Vec2 p = canvas ? canvas->PointerToCanvas(pointer) : pointer;
    const Rect r = GetRect();
    const Affine2 m = LocalToCanvas();
    // A zero scale along the chain flattens the element and leaves no inverse to bring the pointer
    // into local space.
    if (!m.Invertible())
        return false;
    return r.Contains(m.InverseApply(p));
}

SceneObject* CreateUIObject(Runtime& runtime, std::string name, SceneObject* parent) {
    SceneObject* obj = runtime.CreateObject(std::move(name), parent);
    RectTransform::Of(*obj);
    return obj;
}

} // namespace Engine::UI
