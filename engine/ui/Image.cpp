#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace Engine::UI {

namespace {

struct UvFrame {
    Vec2 topLeft{0.0f, 0.0f};
    Vec2 bottomRight{1.0f, 1.0f};
    // Texture coordinates of a point given in 0..1 across the sprite, v growing upward.
    Vec2 At(Vec2 n) const {
        return {topLeft.x + (bottomRight.x - topLeft.x) * n.x,
                bottomRight.y + (topLeft.y - bottomRight.y) * n.y};
    }
};

UvFrame FrameOf(const SpritePtr& sprite) {
    if (!sprite || !sprite->Texture())
        return {};
    return {sprite->UvTopLeft(), sprite->UvBottomRight()};
}

const Texture2D* TextureOf(const SpritePtr& sprite) {
    return sprite ? sprite->Texture().get() : nullptr;
}

// The point where a ray from the centre of the square [-1, 1]^2 at `degrees` leaves it.
Vec2 SquareEdge(float degrees) {
    const float a = glm::radians(degrees);
    const Vec2 d{std::cos(a), std::sin(a)};
    return d / std::max(std::abs(d.x), std::abs(d.y));
}

} // namespace

void Image::SetFillAmount(float amount) {
    m_fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

Rect Image::DrawRect(const Rect& rect) const {
    if (!m_preserveAspect || !m_sprite || m_type == ImageType::Sliced)
        return rect;
    const SpriteRect& s = m_sprite->Rect();
    if (s.width <= 0.0f || s.height <= 0.0f || rect.width <= 0.0f || rect.height <= 0.0f)
        return rect;
    const float aspect = s.width / s.height;
    Vec2 size{rect.width, rect.width / aspect};
    if (size.y > rect.height)
        size = {rect.height * aspect, rect.height};
    const Vec2 c = rect.Center();
    return {c.x - size.x * 0.5f, c.y - size.y * 0.5f, size.x, size.y};
}

// A quad from local p0 (lower-left) to p1 (upper-right) showing the sprite between n0 and n1.
void Image::AddQuad(UIDrawContext& c, Vec2 p0, Vec2 p1, Vec2 n0, Vec2 n1, const Rgba& color) const {
    const UvFrame uv = FrameOf(m_sprite);
    const int base = static_cast<int>(c.vertices.size());
    c.vertices.push_back({{p0.x, p0.y}, color, uv.At({n0.x, n0.y})});
    c.vertices.push_back({{p0.x, p1.y}, color, uv.At({n0.x, n1.y})});
    c.vertices.push_back({{p1.x, p1.y}, color, uv.At({n1.x, n1.y})});
    c.vertices.push_back({{p1.x, p0.y}, color, uv.At({n1.x, n0.y})});
    for (int i : {0, 1, 2, 0, 2, 3})
        c.indices.push_back(base + i);
}

void Image::Draw(UIDrawContext& c) {
    const Rgba color = DrawColor(c.alpha);
    if (color.a <= 0.0f)
        return;
    const Rect r = DrawRect(c.rect);
    if (r.width <= 0.0f || r.height <= 0.0f)
        return;
    c.vertices.clear();
    c.indices.clear();
    if (m_type == ImageType::Sliced && m_sprite) {
        DrawSliced(c, r, color);
    } else if (m_type == ImageType::Filled) {
        if (m_fillAmount <= 0.0f)
            return;
        if (m_fillMethod == FillMethod::Radial360) {
            DrawRadial(c, r, color);
        } else {
            const int axis = m_fillMethod == FillMethod::Horizontal ? 0 : 1;
            Vec2 p0 = r.Min(), p1 = r.Max(), n0{0.0f}, n1{1.0f};
            if (m_fillOrigin == 1) { // from the right (or the top)
                p0[axis] = p1[axis] - r.Size()[axis] * m_fillAmount;
                n0[axis] = 1.0f - m_fillAmount;
            } else {
                p1[axis] = p0[axis] + r.Size()[axis] * m_fillAmount;
                n1[axis] = m_fillAmount;
            }
            AddQuad(c, p0, p1, n0, n1, color);
        }
    } else {
        AddQuad(c, r.Min(), r.Max(), {0.0f, 0.0f}, {1.0f, 1.0f}, color);
    }
    c.AddLocal(TextureOf(m_sprite));
}

void Image::DrawSliced(UIDrawContext& c, const Rect& r, const Rgba& color) const {
    const SpriteRect& s = m_sprite->Rect();
    const float sw = std::max(1.0f, s.width), sh = std::max(1.0f, s.height);
    float left = std::max(0.0f, m_border.x), bottom = std::max(0.0f, m_border.y);
    float right = std::max(0.0f, m_border.z), top = std::max(0.0f, m_border.w);
    const float nl = left / sw, nb = bottom / sh, nr = right / sw, nt = top / sh;
    // Borders wider than the rectangle shrink together so the picture stays whole.
    if (left + right > r.width) {
        const float k = r.width / (left + right);
        left *= k;
        right *= k;
    }
    if (bottom + top > r.height) {
        const float k = r.height / (bottom + top);
        bottom *= k;
        top *= k;
    }
    const float xs[4] = {r.x, r.x + left, r.x + r.width - right, r.x + r.width};
    const float ys[4] = {r.y, r.y + bottom, r.y + r.height - top, r.y + r.height};
    const float us[4] = {0.0f, nl, 1.0f - nr, 1.0f};
    const float vs[4] = {0.0f, nb, 1.0f - nt, 1.0f};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (i == 1 && j == 1 && !m_fillCenter)
                continue;
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j])
                continue;
            AddQuad(c, {xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]}, {us[i + 1], vs[j + 1]}, color);
        }
}

// A fan from the centre: the part of the rectangle swept from the origin side by fillAmount of a turn.
void Image::DrawRadial(UIDrawContext& c, const Rect& r, const Rgba& color) const {
    static constexpr float kOriginAngle[4] = {-90.0f, 0.0f, 90.0f, 180.0f}; // bottom, right, top, left
    const float start = kOriginAngle[std::clamp(m_fillOrigin, 0, 3)];
    const float sweep = 360.0f * m_fillAmount;
    const float dir = m_fillClockwise ? -1.0f : 1.0f; // canvas y is up: clockwise turns negative
    const UvFrame uv = FrameOf(m_sprite);
    auto vertex = [&](Vec2 square) {
        const Vec2 n = (square + 1.0f) * 0.5f;
        c.vertices.push_back({r.Min() + n * r.Size(), color, uv.At(n)});
    };
    vertex({0.0f, 0.0f});
    vertex(SquareEdge(start));
    // Corners of the square passed by the sweep, in sweep order.
    float passed[4];
    int count = 0;
    for (float corner : {45.0f, 135.0f, 225.0f, 315.0f}) {
        const float d = std::fmod((corner - start) * dir + 720.0f, 360.0f);
        if (d <= 0.0f || d >= sweep)
            continue;
        // Insertion into the sorted prefix (four values at most).
        int i = count++;
        for (; i > 0 && passed[i - 1] > d; --i)
            passed[i] = passed[i - 1];
        passed[i] = d;
    }
    for (int i = 0; i < count; ++i)
        vertex(SquareEdge(start + dir * passed[i]));
    vertex(SquareEdge(start + dir * sweep));
    const int n = static_cast<int>(c.vertices.size());
    for (int i = 1; i + 1 < n; ++i) {
        c.indices.push_back(0);
        c.indices.push_back(i);
        c.indices.push_back(i + 1);
    }
}

} // namespace Engine::UI
