#pragma once
// A sprite: a rectangle of a texture with a pivot, shown at pixelsPerUnit texture pixels per world
// unit. The rectangle is in texture pixels from the texture's lower-left corner; the pivot is
// normalised within the rectangle ((0.5, 0.5) is its centre) and is the sprite's local origin.

#include "engine/core/Types.h"

#include <memory>
#include <string>

namespace Engine {

class Texture2D;

struct SpriteRect {
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
};

// An axis-aligned box.
struct Bounds2D {
    Vec2 center{0.0f};
    Vec2 size{0.0f};
    Vec2 Min() const { return center - size * 0.5f; }
    Vec2 Max() const { return center + size * 0.5f; }
    Vec2 Extents() const { return size * 0.5f; }
};

class Sprite {
public:
    Sprite(std::shared_ptr<Texture2D> texture, const SpriteRect& rect, Vec2 pivot, float pixelsPerUnit);

    // A sprite of a rectangle (the whole texture when rect is empty).
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, SpriteRect rect = {},
                                          Vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f);

    const std::shared_ptr<Texture2D>& Texture() const { return m_texture; }
    const SpriteRect& Rect() const { return m_rect; }
    Vec2 Pivot() const { return m_pivot; }
    float PixelsPerUnit() const { return m_pixelsPerUnit; }
    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }

    // The sprite's box in its local space (world units, relative to the pivot).
    Bounds2D Bounds() const;
    // Texture coordinates of the rectangle's top-left and bottom-right corners (image space, y down).
    Vec2 UvTopLeft() const;
    Vec2 UvBottomRight() const;

private:
    std::shared_ptr<Texture2D> m_texture;
    SpriteRect m_rect;
    Vec2 m_pivot;
    float m_pixelsPerUnit;
    std::string m_name;
};

using SpritePtr = std::shared_ptr<Sprite>;

} // namespace Engine
