/*
 * Gathers triangles into shared vertex and index buffers and groups them into batches. Both
 * AddQuad forms end in AddTriangles, which checks its input, asks CurrentCommand for a batch that
 * fits the texture and the top of the clip stack, and then appends. Each batch copies its clip
 * rectangle, so later pushes and pops leave recorded triangles alone.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>

namespace Engine {

PixelRect PixelRect::Covering(const ClipRect& r) {
    // Rounds outwards so partly covered pixels count: x = 10.2 with width 5 covers columns 10 up
    // to, but not including, 16.
    return {static_cast<int>(std::floor(r.x)), static_cast<int>(std::floor(r.y)),
            static_cast<int>(std::ceil(r.x + r.width)), static_cast<int>(std::ceil(r.y + r.height))};
}

PixelRect PixelRect::Intersect(const PixelRect& o) const {
    // Rectangles that do not meet come out inverted, as 0..10 and 20..30 give 20..10, which Empty
    // reports as empty.
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
}

void DrawList::Clear() {
    m_vertices.clear();
    m_indices.clear();
    m_commands.clear();
    // Dropping the clip stack too keeps an unmatched push from clipping the next frame.
    m_clipStack.clear();
}

DrawList::Command& DrawList::CurrentCommand(const Texture2D* texture) {
    const bool clipped = !m_clipStack.empty();
    const ClipRect clip = clipped ? m_clipStack.back() : ClipRect{};
    if (!m_commands.empty()) {
        Command& last = m_commands.back();
        // Only the last batch is tried: textures A, B, A make three batches, since joining the two
        // A's would change what is drawn on top.
        if (last.texture == texture && last.clipped == clipped &&
            (!clipped || (last.clip.x == clip.x && last.clip.y == clip.y && last.clip.width == clip.width &&
                          last.clip.height == clip.height)))
            return last;
    }
    Command c;
    c.texture = texture;
    c.firstIndex = static_cast<int>(m_indices.size());
    c.clipped = clipped;
    c.clip = clip;
    m_commands.push_back(c);
    return m_commands.back();
}

void DrawList::AddTriangles(const Texture2D* texture, std::span<const UIVertex> vertices,
                            std::span<const int> indices) {
    const int count = static_cast<int>(vertices.size());
    // A trailing partial triangle is left out, so 8 indices count as 6.
    const std::size_t triangleIndices = indices.size() - indices.size() % 3;
    if (triangleIndices == 0)
        return;
    // Checked before anything is stored, so a refused call leaves neither stray vertices nor an
    // empty batch.
    for (std::size_t i = 0; i < triangleIndices; ++i)
        if (indices[i] < 0 || indices[i] >= count)
            return;
    // Must come before the appends, because a new batch takes the present index count as its
    // start.
    Command& cmd = CurrentCommand(texture);
    const int base = static_cast<int>(m_vertices.size());
    m_vertices.insert(m_vertices.end(), vertices.begin(), vertices.end());
    // Indices are shifted to the shared buffer: with 4 vertices already stored, index 2 becomes 6.
    for (std::size_t i = 0; i < triangleIndices; ++i)
        m_indices.push_back(base + indices[i]);
    cmd.indexCount += static_cast<int>(triangleIndices);
}

void DrawList::AddQuad(const Texture2D* texture, Vec2 topLeft, Vec2 size, Vec2 uvMin, Vec2 uvMax,
                       const Rgba& color) {
    const Vec2 corners[4] = {
        topLeft, {topLeft.x + size.x, topLeft.y}, topLeft + size, {topLeft.x, topLeft.y + size.y}};
    AddQuad(texture, corners, uvMin, uvMax, color);
}

void DrawList::AddQuad(const Texture2D* texture, const Vec2 (&corners)[4], Vec2 uvMin, Vec2 uvMax,
                       const Rgba& color) {
    const UIVertex v[4] = {{corners[0], color, uvMin},
                           {corners[1], color, {uvMax.x, uvMin.y}},
                           {corners[2], color, uvMax},
                           {corners[3], color, {uvMin.x, uvMax.y}}};
    static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
    AddTriangles(texture, v, kIndices);
}

void DrawList::PushClipRect(Vec2 topLeft, Vec2 size) {
    ClipRect r{topLeft.x, topLeft.y, std::max(0.0f, size.x), std::max(0.0f, size.y)};
    if (!m_clipStack.empty()) {
        const ClipRect& outer = m_clipStack.back();
        const float x0 = std::max(r.x, outer.x);
        const float y0 = std::max(r.y, outer.y);
        const float x1 = std::min(r.x + r.width, outer.x + outer.width);
        const float y1 = std::min(r.y + r.height, outer.y + outer.height);
        // An outer span of 0..100 and an inner one of 80..140 leave 80..100. Without overlap the
        // size is zero, but the entry is still pushed so that its pop matches.
        r = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    m_clipStack.push_back(r);
}

void DrawList::PopClipRect() {
    if (!m_clipStack.empty())
        m_clipStack.pop_back();
}

} // namespace Engine
