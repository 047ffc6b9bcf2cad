/*
 * Converts between screen pixels and canvas units with a scale and size worked out lazily. Setters
 * only raise a flag, and the getters and point conversions call Recompute first, which refreshes
 * the cached values if a setting or the screen size changed. Enabled canvases sit in a shared
 * registry, from which RootCanvases picks and orders the ones to draw.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Engine::UI {

namespace {
// Enabled canvases; a canvas leaves in OnDisable, which also runs when it is destroyed.
std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> canvases;
    return canvases;
}
} // namespace

void Canvas::SetReferenceResolution(Vec2 size) {
    // The floor of 1 keeps the divisions and logarithms in Recompute finite.
    m_reference = {std::max(1.0f, size.x), std::max(1.0f, size.y)};
    m_settingsChanged = true;
}

void Canvas::SetMatchWidthOrHeight(float match) {
    m_match = std::clamp(match, 0.0f, 1.0f);
    m_settingsChanged = true;
}

void Canvas::SetScaleMode(CanvasScaleMode mode) {
    m_mode = mode;
    m_settingsChanged = true;
}

void Canvas::Recompute() const {
    const int w = Screen::Width(), h = Screen::Height();
    if (!m_settingsChanged && w == m_screenW && h == m_screenH)
        return;
    m_settingsChanged = false;
    m_screenW = w;
    m_screenH = h;
    // A window with zero width or height counts as one pixel, because log2(0) would spoil the
    // scale.
    const float sw = static_cast<float>(std::max(1, w)), sh = static_cast<float>(std::max(1, h));
    const float logW = std::log2(sw / m_reference.x);
    const float logH = std::log2(sh / m_reference.y);
    // With a 1080 x 1920 reference on a 1920 x 1080 screen, Expand takes min(1.78, 0.5625) =
    // 0.5625, giving a canvas about 3413 x 1920 units.
    const float scale = m_mode == CanvasScaleMode::Expand ? std::min(sw / m_reference.x, sh / m_reference.y)
                                                          : std::exp2(logW + (logH - logW) * m_match);
    const Vec2 size{sw / scale, sh / scale};
    // The stamp stays put when an edit leads to the same scale and size.
    if (scale != m_scale || size != m_size) {
        m_scale = scale;
        m_size = size;
        ++m_stamp;
    }
}

float Canvas::ScaleFactor() const {
    Recompute();
    return m_scale;
}

Vec2 Canvas::Size() const {
    Recompute();
    return m_size;
}

std::uint64_t Canvas::SizeStamp() const {
    Recompute();
    return m_stamp;
}

Vec2 Canvas::CanvasToScreen(Vec2 p) const {
    Recompute();
    return {p.x * m_scale, (m_size.y - p.y) * m_scale};
}

Vec2 Canvas::PointerToCanvas(Vec2 pointer) const {
    Recompute();
    return pointer / m_scale;
}

void Canvas::Awake() {
    RectTransform::Of(*GetSceneObject()).AttachCanvas(this);
}

void Canvas::OnEnable() {
    Registry().push_back(this);
}

void Canvas::OnDisable() {
    std::erase(Registry(), this);
}

void Canvas::RootCanvases(const Runtime& runtime, std::vector<Canvas*>& out) {
    out.clear();
    for (Canvas* c : Registry()) {
        if (&c->GetRuntime() != &runtime)
            continue;
        const SceneObject* parent = c->GetSceneObject()->Parent();
        if (parent && parent->GetComponentInParent<Canvas>())
            continue;
        out.push_back(c);
    }
    // The sort must be stable so that equal orders keep their registry order.
    StableSortSmall(out,
                    [](const Canvas* a, const Canvas* b) { return a->m_sortingOrder < b->m_sortingOrder; });
}

} // namespace Engine::UI
