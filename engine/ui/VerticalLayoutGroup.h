#pragma once
// Stacks the active children of its object from the top down: padding inside the rectangle, spacing
// between children, each child keeping its own height (and width, unless childControlWidth stretches
// it to the inner width). Children are anchored to the group's top-left while it drives them.
// childAlignment places the stack horizontally and, when it is shorter than the group, vertically.
// With fitContentHeight the group's own height becomes the stack's (a scroll view's content).
// The UI subsystems lay out every enabled group each frame, deepest groups first, so a nested
// group's fitted height is known to the group around it.

#include "engine/core/Component.h"
#include "engine/ui/UITypes.h"

#include <vector>

namespace Engine {
class Runtime;
}

namespace Engine::UI {

class RectTransform;

struct Padding {
    float left = 0.0f, right = 0.0f, top = 0.0f, bottom = 0.0f;
};

class VerticalLayoutGroup : public Component {
public:
    float Spacing() const { return m_spacing; }
    void SetSpacing(float s) { m_spacing = s; }
    const UI::Padding& GetPadding() const { return m_padding; }
    void SetPadding(const UI::Padding& p) { m_padding = p; }
    TextAnchor ChildAlignment() const { return m_alignment; }
    void SetChildAlignment(TextAnchor a) { m_alignment = a; }
    bool ChildControlWidth() const { return m_controlWidth; }
    void SetChildControlWidth(bool on) { m_controlWidth = on; }
    bool FitContentHeight() const { return m_fitHeight; }
    void SetFitContentHeight(bool on) { m_fitHeight = on; }

    // Positions the children now.
    void ApplyLayout();
    // Lays out every enabled group of `runtime`, deepest first.
    static void UpdateAll(const Runtime& runtime);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    float m_spacing = 0.0f;
    UI::Padding m_padding;
    TextAnchor m_alignment = TextAnchor::UpperLeft;
    bool m_controlWidth = false;
    bool m_fitHeight = false;
    std::vector<RectTransform*> m_children; // scratch of ApplyLayout, empty between calls
};

} // namespace Engine::UI
