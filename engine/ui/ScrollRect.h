#pragma once
// A scroll view: its own rectangle is the viewport, which clips everything below it, and `content`
// (a child) moves inside it when the pointer drags over the view or the wheel turns over it. The
// content is kept within the viewport: a content shorter than the viewport sits at its top (or left);
// a longer one cannot be pulled past its ends.

#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITypes.h"

namespace Engine {
class Runtime;
}

namespace Engine::UI {

class ScrollRect : public Component {
public:
    RectTransform* Content() const { return m_content.Get(); }
    void SetContent(RectTransform* content) { m_content = content; }
    bool Horizontal() const { return m_horizontal; }
    void SetHorizontal(bool on) { m_horizontal = on; }
    bool Vertical() const { return m_vertical; }
    void SetVertical(bool on) { m_vertical = on; }
    // Canvas units moved per wheel step.
    float ScrollSensitivity() const { return m_sensitivity; }
    void SetScrollSensitivity(float s) { m_sensitivity = s; }

    // Moves the content by a distance in canvas units (y up), then keeps it in bounds.
    void ScrollBy(Vec2 canvasDelta);
    // A wheel turn (positive y = away from the player) shows what lies above.
    void OnScroll(Vec2 wheelDelta) {
        ScrollBy({-wheelDelta.x * m_sensitivity, -wheelDelta.y * m_sensitivity});
    }
    // 1 with the content's top at the viewport's top, 0 with its bottom at the viewport's bottom.
    float VerticalNormalizedPosition();
    void SetVerticalNormalizedPosition(float value);
    void ClampContent();
    // Keeps the content of every enabled scroll view of `runtime` in bounds.
    static void ClampAll(const Runtime& runtime);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // Moves the content by a canvas-unit distance (no clamping).
    void Move(Vec2 canvasDelta);

    Handle<RectTransform> m_content;
    bool m_horizontal = false;
    bool m_vertical = true;
    float m_sensitivity = 60.0f;
};

} // namespace Engine::UI
