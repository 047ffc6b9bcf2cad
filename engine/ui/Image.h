#pragma once
// A UI picture: a sprite (or plain white when none) tinted by its colour. Simple stretches the sprite
// over the rectangle; Sliced keeps the borders at their size and stretches the middle (nine-slice;
// borders in sprite pixels, one pixel per canvas unit, shrunk when the rectangle is too small);
// Filled shows only fillAmount of it, horizontally, vertically or as a 360-degree sweep.

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace Engine::UI {

enum class ImageType { Simple, Sliced, Filled };
// Fill origins: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top;
// Radial360 0 bottom, 1 right, 2 top, 3 left.
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
public:
    const SpritePtr& GetSprite() const { return m_sprite; }
    void SetSprite(SpritePtr sprite) { m_sprite = std::move(sprite); }
    ImageType Type() const { return m_type; }
    void SetType(ImageType type) { m_type = type; }

    // Nine-slice borders in sprite pixels: x left, y bottom, z right, w top.
    Vec4 Border() const { return m_border; }
    void SetBorder(Vec4 border) { m_border = border; }
    bool FillCenter() const { return m_fillCenter; }
    void SetFillCenter(bool on) { m_fillCenter = on; }

    FillMethod GetFillMethod() const { return m_fillMethod; }
    void SetFillMethod(FillMethod method) { m_fillMethod = method; }
    float FillAmount() const { return m_fillAmount; }
    void SetFillAmount(float amount); // clamped to 0..1
    int FillOrigin() const { return m_fillOrigin; }
    void SetFillOrigin(int origin) { m_fillOrigin = origin; }
    bool FillClockwise() const { return m_fillClockwise; }
    void SetFillClockwise(bool on) { m_fillClockwise = on; }

    // Simple and Filled images keep the sprite's aspect, centred in the rectangle.
    bool PreserveAspect() const { return m_preserveAspect; }
    void SetPreserveAspect(bool on) { m_preserveAspect = on; }

    void Draw(UIDrawContext& context) override;

private:
    Rect DrawRect(const Rect& rect) const;
    void AddQuad(UIDrawContext& c, Vec2 p0, Vec2 p1, Vec2 uv0, Vec2 uv1, const Rgba& color) const;
    void DrawSliced(UIDrawContext& c, const Rect& r, const Rgba& color) const;
    void DrawRadial(UIDrawContext& c, const Rect& r, const Rgba& color) const;

    SpritePtr m_sprite;
    ImageType m_type = ImageType::Simple;
    Vec4 m_border{0.0f};
    bool m_fillCenter = true;
    FillMethod m_fillMethod = FillMethod::Horizontal;
    float m_fillAmount = 1.0f;
    int m_fillOrigin = 0;
    bool m_fillClockwise = true;
    bool m_preserveAspect = false;
};

} // namespace Engine::UI
