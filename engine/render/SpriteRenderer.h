#pragma once
// Draws a sprite at its object's world transform, tinted by a colour (alpha fades it), optionally
// mirrored. Without a sprite it draws nothing.

#include "engine/render/Renderable.h"
#include "engine/render/Sprite.h"

namespace Engine {

class SpriteRenderer : public Renderable {
public:
    const SpritePtr& GetSprite() const { return m_sprite; }
    void SetSprite(SpritePtr sprite) { m_sprite = std::move(sprite); }
    Rgba Color() const { return m_color; }
    void SetColor(const Rgba& c) { m_color = c; }
    bool FlipX() const { return m_flipX; }
    void SetFlipX(bool f) { m_flipX = f; }
    bool FlipY() const { return m_flipY; }
    void SetFlipY(bool f) { m_flipY = f; }

    // The sprite's box in world space (axis-aligned around the transformed corners); empty without
    // a sprite.
    Bounds2D Bounds() const;

    void Draw(WorldDrawContext& context) override;

private:
    SpritePtr m_sprite;
    Rgba m_color = Colors::White;
    bool m_flipX = false;
    bool m_flipY = false;
};

} // namespace Engine
