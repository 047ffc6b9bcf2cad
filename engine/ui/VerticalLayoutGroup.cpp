/*
 * Stacks child rectangles from the top down inside their group. Enabled groups sit in a shared
 * list, and UpdateAll picks those of one runtime and lays them out deepest first, so a parent
 * measures children whose heights are already settled.
 */
#include "engine/ui/VerticalLayoutGroup.h"

#include "engine/core/Runtime.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <vector>

namespace Engine::UI {

namespace {
std::vector<VerticalLayoutGroup*>& Registry() {
    static std::vector<VerticalLayoutGroup*> groups;
    return groups;
}

int Depth(const Transform& t) {
    int d = 0;
    for (const Transform* p = t.Parent(); p; p = p->Parent())
        ++d;
    return d;
}
} // namespace

void VerticalLayoutGroup::Awake() {
    RectTransform::Of(*GetSceneObject());
}

void VerticalLayoutGroup::OnEnable() {
    Registry().push_back(this);
}

void VerticalLayoutGroup::OnDisable() {
    std::erase(Registry(), this);
}

void VerticalLayoutGroup::UpdateAll(const Runtime& runtime) {
    // Kept between frames so a steady frame allocates nothing (the UI runs on the main thread).
    static std::vector<std::pair<int, VerticalLayoutGroup*>> groups;
    groups.clear();
    // The list spans all runtimes, hence the filter. Depth is negated so an ascending sort puts
    // depth 3 (-3) before depth 1 (-1); equal depths keep the order of enabling.
    for (VerticalLayoutGroup* g : Registry())
        if (&g->GetRuntime() == &runtime)
            groups.emplace_back(-Depth(g->GetTransform()), g);
    StableSortSmall(groups, [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [depth, g] : groups)
        g->ApplyLayout();
    // Drops the pointers but keeps the capacity for the next frame.
    groups.clear();
}

void VerticalLayoutGroup::ApplyLayout() {
    RectTransform& self = RectTransform::Of(*GetSceneObject());
    std::vector<RectTransform*>& children = m_children;
    children.clear();
    for (Transform* t : GetTransform().Children()) {
        SceneObject& o = t->GetSceneObject();
        if (o.ActiveSelf() && !o.IsDestroyed())
            if (auto* r = o.GetComponent<RectTransform>())
                children.push_back(r);
    }
    float stack = m_padding.top + m_padding.bottom;
    // Spacing goes between children only: heights 30 and 50, spacing 10 and padding 5 at top and
    // bottom give 100.
    for (std::size_t i = 0; i < children.size(); ++i)
        stack += children[i]->GetRect().height + (i > 0 ? m_spacing : 0.0f);
    if (m_fitHeight)
        self.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, stack);

    // Read after fitting, which may have changed the height.
    const Rect r = self.GetRect();
    const float innerWidth = r.width - m_padding.left - m_padding.right;
    const float ax = AnchorX(m_alignment), ay = AnchorY(m_alignment);
    // A stack of 100 in a group of 200 with middle alignment starts 50 lower. A stack taller than
    // the group has no spare room, so it starts at the top and overflows the bottom.
    float top = r.y + r.height - m_padding.top - std::max(0.0f, r.height - stack) * (1.0f - ay);
    // The children's anchor point (the group's top-left corner) in the group's local space.
    const Vec2 anchor{r.x, r.y + r.height};
    for (RectTransform* c : children) {
        const Rect cr = c->GetRect();
        const float width = m_controlWidth ? innerWidth : cr.width;
        // Both anchors meet at the top-left corner, so the size delta below is the child's full
        // size.
        c->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
        c->SetSizeDelta({width, cr.height});
        const float left = r.x + m_padding.left + (innerWidth - width) * ax;
        // With top at 95, height 30 and pivot y 0.5 the pivot sits at 80; with spacing 10 the next
        // child's top is 55.
        const Vec2 pivotAt{left + width * c->Pivot().x, top - cr.height + cr.height * c->Pivot().y};
        c->SetAnchoredPosition(pivotAt - anchor);
        top -= cr.height + m_spacing;
    }
    children.clear();
}

} // namespace Engine::UI
