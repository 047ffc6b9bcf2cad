/*
 * Scrolls a content element within a view by shifting its anchored position, with both bounds
 * compared in canvas units. Enabled views sit in one list shared by all runtimes, and ClampAll
 * filters it by runtime. ScrollBy clamps the content straight after moving it, whereas setting the
 * normalized position limits only the requested value.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/core/Runtime.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <vector>

namespace Engine::UI {

namespace {
std::vector<ScrollRect*>& Registry() {
    static std::vector<ScrollRect*> views;
    return views;
}
} // namespace

void ScrollRect::Awake() {
    RectTransform::Of(*GetSceneObject());
}

void ScrollRect::OnEnable() {
    Registry().push_back(this);
}

void ScrollRect::OnDisable() {
    std::erase(Registry(), this);
}

void ScrollRect::ClampAll(const Runtime& runtime) {
    // By index: clamping moves content and never enables or disables a view.
    const std::vector<ScrollRect*>& views = Registry();
    for (std::size_t i = 0; i < views.size(); ++i)
        if (&views[i]->GetRuntime() == &runtime)
            views[i]->ClampContent();
}

void ScrollRect::Move(Vec2 d) {
    RectTransform* content = m_content.Get();
    if (!content || (d.x == 0.0f && d.y == 0.0f))
        return;
    // The content's anchored position lives in its parent's space, which may be scaled.
    Affine2 parent;
    if (const Transform* p = content->GetTransform().Parent())
        if (auto* pr = p->GetSceneObject().GetComponent<RectTransform>())
            parent = pr->LocalToCanvas();
    // A displacement must not pick up the parent's translation. Only scale and rotation are
    // undone: under a parent scaled by 2, a move of 10 canvas units becomes 5 local ones.
    parent.offset = {0.0f, 0.0f};
    if (!parent.Invertible())
        return;
    content->SetAnchoredPosition(content->AnchoredPosition() + parent.InverseApply(d));
}

void ScrollRect::ScrollBy(Vec2 d) {
    Move({m_horizontal ? d.x : 0.0f, m_vertical ? d.y : 0.0f});
    ClampContent();
}

void ScrollRect::ClampContent() {
    RectTransform* content = m_content.Get();
    if (!content)
        return;
    const Rect view = RectTransform::Of(*GetSceneObject()).CanvasRect();
    const Rect c = content->CanvasRect();
    Vec2 d{0.0f, 0.0f};
    if (m_vertical) {
        const float viewTop = view.y + view.height, top = c.y + c.height;
        // Content no taller than the view is pinned to the top. Taller content may leave no gap:
        // in a view from 0 to 100, content from 20 to 320 moves down by 20.
        if (c.height <= view.height || top < viewTop)
            d.y = viewTop - top;
        else if (c.y > view.y)
            d.y = view.y - c.y;
    }
    if (m_horizontal) {
        const float viewRight = view.x + view.width, right = c.x + c.width;
        // Content that fits is pinned to the left edge.
        if (c.width <= view.width || c.x > view.x)
            d.x = view.x - c.x;
        else if (right < viewRight)
            d.x = viewRight - right;
    }
    Move(d);
}

float ScrollRect::VerticalNormalizedPosition() {
    RectTransform* content = m_content.Get();
    if (!content)
        return 1.0f;
    const Rect view = RectTransform::Of(*GetSceneObject()).CanvasRect();
    const Rect c = content->CanvasRect();
    const float range = c.height - view.height;
    if (range <= 0.0f)
        return 1.0f;
    // 1 is the top and 0 the bottom. With a view from 0 to 100 and content from -50 to 250, the
    // range is 200 and the result 1 - 150 / 200 = 0.25.
    return std::clamp(1.0f - ((c.y + c.height) - (view.y + view.height)) / range, 0.0f, 1.0f);
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    RectTransform* content = m_content.Get();
    if (!content)
        return;
    const Rect view = RectTransform::Of(*GetSceneObject()).CanvasRect();
    const Rect c = content->CanvasRect();
    // When the content fits, the range is zero and every value aligns the two top edges.
    const float range = std::max(0.0f, c.height - view.height);
    const float wantedTop = view.y + view.height + (1.0f - std::clamp(value, 0.0f, 1.0f)) * range;
    Move({0.0f, wantedTop - (c.y + c.height)});
}

} // namespace Engine::UI
