#pragma once
// Root of a screen-space UI drawn over the world. Its children are laid out in canvas units on a
// reference resolution (1080 x 1920 by default) that is scaled to the screen:
//   scale = 2 ^ lerp(log2(screenW / refW), log2(screenH / refH), matchWidthOrHeight)
// The default match of 0.5 keeps a portrait phone (540 x 960 -> scale 0.5) and a landscape desktop
// window (1920 x 1080 -> scale 1) readable; 0 follows the width only, 1 the height only.
// ScaleMode::Expand instead takes the smaller of the two ratios, so the whole reference rectangle is
// always visible (the side that is short for the reference decides) and the other side gets more room.
// The canvas rectangle covers the screen with its origin at the lower-left corner (canvas y is up);
// the canvas object's own transform is not used. Canvases draw in ascending sorting order.

#include "engine/core/Component.h"
#include "engine/core/Types.h"

#include <cstdint>
#include <vector>

namespace Engine::UI {

enum class CanvasScaleMode { MatchWidthOrHeight, Expand };

class Canvas : public Component {
public:
    CanvasScaleMode ScaleMode() const { return m_mode; }
    void SetScaleMode(CanvasScaleMode mode);
    Vec2 ReferenceResolution() const { return m_reference; }
    void SetReferenceResolution(Vec2 size);
    float MatchWidthOrHeight() const { return m_match; }
    void SetMatchWidthOrHeight(float match);
    int SortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int order) { m_sortingOrder = order; }

    // Screen pixels per canvas unit.
    float ScaleFactor() const;
    // The canvas rectangle's size in canvas units (the screen divided by the scale factor).
    Vec2 Size() const;
    // Changes whenever Size() changes (screen resized, resolution or match edited).
    std::uint64_t SizeStamp() const;

    // A point in canvas units (from the lower-left, y up) as screen pixels (from the top-left, y down).
    Vec2 CanvasToScreen(Vec2 canvasPoint) const;
    // A pointer position (screen pixels from the lower-left corner) in canvas units.
    Vec2 PointerToCanvas(Vec2 pointer) const;

    // The enabled canvases of `runtime` that have no canvas above them, in drawing order (ascending
    // sorting order; equal orders in the order they were enabled). Fills `out` (cleared first), so a
    // caller that keeps the vector allocates nothing in a steady frame.
    static void RootCanvases(const Runtime& runtime, std::vector<Canvas*>& out);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Recompute() const;

    Vec2 m_reference{1080.0f, 1920.0f};
    float m_match = 0.5f;
    CanvasScaleMode m_mode = CanvasScaleMode::MatchWidthOrHeight;
    int m_sortingOrder = 0;

    mutable int m_screenW = -1, m_screenH = -1;
    mutable bool m_settingsChanged = true;
    mutable float m_scale = 1.0f;
    mutable Vec2 m_size{0.0f};
    mutable std::uint64_t m_stamp = 0;
};

} // namespace Engine::UI
