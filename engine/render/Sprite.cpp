/*
 * Maps a pixel rectangle of a texture to a box in local units and to texture coordinates. Create
 * settles the rectangle and the constructor forces a positive scale, so Bounds divides without a
 * check.
 */
#include "engine/render/Sprite.h"

#include "engine/render/Texture2D.h"

namespace Engine {

Sprite::Sprite(std::shared_ptr<Texture2D> texture, const SpriteRect& rect, Vec2 pivot, float pixelsPerUnit)
    : m_texture(std::move(texture)), m_rect(rect), m_pivot(pivot),
      m_pixelsPerUnit(pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f) {}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, SpriteRect rect, Vec2 pivot,
                                       float pixelsPerUnit) {
    if ((rect.width <= 0.0f || rect.height <= 0.0f) && texture)
        rect = {0.0f, 0.0f, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
    return std::make_shared<Sprite>(std::move(texture), rect, pivot, pixelsPerUnit);
}

Bounds2D Sprite::Bounds() const {
    const Vec2 size{m_rect.width / m_pixelsPerUnit, m_rect.height / m_pixelsPerUnit};
    // The centre is measured from the pivot: 200 by 100 pixels at 100 per unit with pivot (0, 0)
    // gives size (2, 1) and centre (1, 0.5).
    return {size * (Vec2(0.5f) - m_pivot), size};
}

Vec2 Sprite::UvTopLeft() const {
    if (!m_texture)
        return {0.0f, 0.0f};
    const float w = static_cast<float>(m_texture->Width());
    const float h = static_cast<float>(m_texture->Height());
    // The flip makes v run downwards: y 16 and height 32 in a 64-pixel texture give 1 - 48 / 64 =
    // 0.25.
    return {m_rect.x / w, 1.0f - (m_rect.y + m_rect.height) / h};
}

Vec2 Sprite::UvBottomRight() const {
    if (!m_texture)
        return {1.0f, 1.0f};
    const float w = static_cast<float>(m_texture->Width());
    const float h = static_cast<float>(m_texture->Height());
    return {(m_rect.x + m_rect.width) / w, 1.0f - m_rect.y / h};
}

} // namespace Engine
