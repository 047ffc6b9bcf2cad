#pragma once
// Draws a polyline of a given width (world units) and colour through its points, as a strip of
// triangles with mitred joints. Points are world positions, or local to the object when
// UseWorldSpace is false. Disable the component to hide the line.

#include "engine/render/DrawList.h"
#include "engine/render/Renderable.h"

#include <span>
#include <vector>

namespace Engine {

class LineRenderer : public Renderable {
public:
    int PositionCount() const { return static_cast<int>(m_points.size()); }
    void SetPositionCount(int count) {
        m_points.resize(count > 0 ? static_cast<std::size_t>(count) : 0, Vec3(0.0f));
    }
    Vec3 GetPosition(int index) const;
    // Ignored for an index outside 0 .. PositionCount() - 1.
    void SetPosition(int index, const Vec3& p);
    void SetPositions(std::span<const Vec3> points) { m_points.assign(points.begin(), points.end()); }
    const std::vector<Vec3>& Positions() const { return m_points; }

    bool UseWorldSpace() const { return m_worldSpace; }
    void SetUseWorldSpace(bool world) { m_worldSpace = world; }
    float Width() const { return m_width; }
    void SetWidth(float w) { m_width = w; }
    Rgba Color() const { return m_color; }
    void SetColor(const Rgba& c) { m_color = c; }

    void Draw(WorldDrawContext& context) override;

private:
    std::vector<Vec3> m_points;
    bool m_worldSpace = true;
    float m_width = 0.1f;
    Rgba m_color = Colors::White;
    std::vector<Vec2> m_screen;
    std::vector<UIVertex> m_vertices;
    std::vector<int> m_indices;
};

} // namespace Engine
