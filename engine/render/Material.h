#pragma once
// What a mesh renderer draws with: a main texture, its offset and scale (which scroll and tile the
// texture coordinates), and a colour. Shared by every renderer holding the same shared_ptr, so a
// change shows on all of them.

#include "engine/core/Types.h"

#include <memory>

namespace Engine {

class Texture2D;

class Material {
public:
    Material() = default;
    explicit Material(std::shared_ptr<Texture2D> texture) : m_mainTexture(std::move(texture)) {}

    const std::shared_ptr<Texture2D>& MainTexture() const { return m_mainTexture; }
    void SetMainTexture(std::shared_ptr<Texture2D> t) { m_mainTexture = std::move(t); }
    Vec2 MainTextureOffset() const { return m_offset; }
    void SetMainTextureOffset(Vec2 offset) { m_offset = offset; }
    Vec2 MainTextureScale() const { return m_scale; }
    void SetMainTextureScale(Vec2 scale) { m_scale = scale; }
    Rgba Color() const { return m_color; }
    void SetColor(const Rgba& c) { m_color = c; }

private:
    std::shared_ptr<Texture2D> m_mainTexture;
    Vec2 m_offset{0.0f, 0.0f};
    Vec2 m_scale{1.0f, 1.0f};
    Rgba m_color = Colors::White;
};

using MaterialPtr = std::shared_ptr<Material>;

} // namespace Engine
