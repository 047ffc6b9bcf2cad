#pragma once
// Walks a canvas in drawing order (an object's graphics, then its active children in sibling order),
// bringing every rectangle up to date and carrying down what a branch inherits: the map to canvas
// units, the canvas groups' effect and the scroll views' clip rectangle. The renderer and the event
// system's raycast share it, so the pointer hits exactly what is drawn. Internal to the UI module.
// Both run the layout pass first, so the pointer also hits a list laid out in this very frame.

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/VerticalLayoutGroup.h"

#include <algorithm>

namespace Engine::UI::Detail {

struct NodeState {
    Affine2 toCanvas;
    CanvasGroup::Effect group;
    bool clipped = false;
    Rect clip; // canvas units
};

inline Rect Bounds(const Affine2& m, const Rect& r) {
    const Vec2 c[4] = {m.Apply(r.Min()), m.Apply({r.x, r.y + r.height}), m.Apply(r.Max()),
                       m.Apply({r.x + r.width, r.y})};
    Vec2 lo = c[0], hi = c[0];
    for (const Vec2& p : c) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

inline Rect Intersect(const Rect& a, const Rect& b) {
    const Vec2 lo = glm::max(a.Min(), b.Min()), hi = glm::min(a.Max(), b.Max());
    return {lo.x, lo.y, std::max(0.0f, hi.x - lo.x), std::max(0.0f, hi.y - lo.y)};
}

// Visitor: void OnGraphic(Graphic&, const Rect& localRect, const NodeState&);
//          void BeginClip(const Rect& canvasRect); void EndClip();
template <typename Visitor>
void VisitNode(SceneObject& obj, const NodeState& parent, const RectTransform::Frame* parentFrame, bool root,
               Visitor& visitor) {
    NodeState s = parent;
    RectTransform* rect = nullptr;
    ScrollRect* scroll = nullptr;
    for (const auto& c : obj.Components()) {
        Component* comp = c.get();
        if (comp->IsDestroyed())
            continue;
        if (auto* r = dynamic_cast<RectTransform*>(comp)) {
            if (!rect)
                rect = r;
        } else if (auto* g = dynamic_cast<CanvasGroup*>(comp)) {
            g->Apply(s.group);
        } else if (auto* sr = dynamic_cast<ScrollRect*>(comp)) {
            if (sr->IsActiveAndEnabled())
                scroll = sr;
        }
    }
    RectTransform::Frame frame;
    if (rect)
        frame = rect->UpdateLayout(root ? nullptr : parentFrame);
    if (!root)
        s.toCanvas = parent.toCanvas * Affine2::FromMatrix(obj.GetTransform().LocalMatrix());
    const Rect local{-frame.pivot.x * frame.size.x, -frame.pivot.y * frame.size.y, frame.size.x,
                     frame.size.y};

    for (const auto& c : obj.Components())
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && !g->IsDestroyed() && g->IsActiveAndEnabled())
            visitor.OnGraphic(*g, local, s);

    if (scroll) {
        const Rect bounds = Bounds(s.toCanvas, local);
        s.clip = s.clipped ? Intersect(s.clip, bounds) : bounds;
        s.clipped = true;
        visitor.BeginClip(s.clip);
    }
    const RectTransform::Frame* childFrame = rect ? &frame : nullptr;
    const RectTransform::Frame none;
    for (Transform* child : obj.GetTransform().Children()) {
        SceneObject& co = child->GetSceneObject();
        if (co.ActiveInHierarchy() && !co.IsDestroyed())
            VisitNode(co, s, childFrame ? childFrame : &none, false, visitor);
    }
    if (scroll)
        visitor.EndClip();
}

// Lays out the list groups (deepest first), then keeps every scroll view's content in bounds.
inline void RunLayoutPass(const Runtime& runtime) {
    VerticalLayoutGroup::UpdateAll(runtime);
    ScrollRect::ClampAll(runtime);
}

template <typename Visitor> void VisitCanvas(Canvas& canvas, Visitor& visitor) {
    VisitNode(*canvas.GetSceneObject(), NodeState{}, nullptr, true, visitor);
}

} // namespace Engine::UI::Detail
