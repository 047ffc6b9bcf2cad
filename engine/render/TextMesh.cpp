/*
 * Turns a string with optional colour tags into one textured quad in the world. Changes to text,
 * colour or tag mode only mark the runs stale; Reparse rebuilds them when LocalSize or Draw next
 * needs them. Font size, weight and alignment need no such mark, because Style gathers them afresh
 * for each request to the text renderer.
 */
#include "engine/render/TextMesh.h"

#include "engine/render/DrawList.h"

namespace Engine {

void TextMesh::SetText(std::string text) {
    if (text != m_text) {
        m_text = std::move(text);
        m_dirty = true;
    }
}

void TextMesh::AssignText(std::string_view text) {
    if (text != m_text) {
        m_text.assign(text);
        m_dirty = true;
    }
}

void TextMesh::SetColor(const Rgba& c) {
    if (Vec3(c) != Vec3(m_color))
        m_dirty = true; // only the colour is baked into the runs; alpha is applied when drawing
    m_color = c;
}

void TextMesh::SetRichText(bool on) {
    if (on != m_richText) {
        m_richText = on;
        m_dirty = true;
    }
}

void TextMesh::Reparse() {
    if (!m_dirty)
        return;
    // Opaque on purpose: Draw multiplies by the mesh's alpha, so baking it in here would fade the
    // text twice.
    const Rgba base(m_color.r, m_color.g, m_color.b, 1.0f);
    if (m_richText) {
        ParseRichText(m_text, base, m_runs);
    } else {
        m_runs.resize(m_text.empty() ? 0 : 1);
        if (!m_text.empty()) {
            m_runs[0].text.assign(m_text);
            m_runs[0].color = base;
        }
    }
    // One colour: rendered white and tinted when drawn, so a fade through the tag is no new texture.
    m_tint = Colors::White;
    if (m_runs.size() == 1) {
        m_tint = m_runs[0].color;
        m_runs[0].color = Colors::White;
    }
    m_dirty = false;
}

TextStyle TextMesh::Style() const {
    TextStyle s;
    s.pixelSize = m_fontSize;
    s.align = m_alignment;
    s.bold = m_bold;
    return s;
}

Vec2 TextMesh::LocalSize() {
    TextRenderer* text = TextRenderer::Current();
    if (!text)
        return Vec2(0.0f);
    Reparse();
    // Pixels to local units: at font size 32 and character size 1, a text 64 pixels wide measures
    // 2 units. SetFontSize keeps the divisor at 1 or more.
    return text->Measure(m_runs, Style()) * (m_characterSize / static_cast<float>(m_fontSize));
}

void TextMesh::Draw(WorldDrawContext& ctx) {
    if (!ctx.text || m_color.a <= 0.0f)
        return;
    Reparse();
    const Texture2D* texture = ctx.text->Render(m_runs, Style());
    if (!texture)
        return;
    const float unitsPerPixel = m_characterSize / static_cast<float>(m_fontSize);
    const Vec2 size{texture->Width() * unitsPerPixel, texture->Height() * unitsPerPixel};
    const int a = static_cast<int>(m_anchor);
    // Relies on the enum's row-by-row order: MiddleRight is 5, so 5 % 3 = 2 gives ax 1 and 5 / 3 =
    // 1 gives ay 0.5.
    const float ax = static_cast<float>(a % 3) * 0.5f;        // 0 left, 0.5 centre, 1 right
    const float ay = 1.0f - static_cast<float>(a / 3) * 0.5f; // 1 upper, 0.5 middle, 0 lower
    const float left = -ax * size.x, right = left + size.x;
    // Local y points up: an upper anchor has top 0 and hangs the box below the origin, a lower one
    // has bottom 0.
    const float top = (1.0f - ay) * size.y, bottom = top - size.y;
    const Mat4 m = ctx.ObjectToScreen(*this);
    const Vec2 corners[4] = {
        WorldDrawContext::Project(m, Vec2(left, top)), WorldDrawContext::Project(m, Vec2(right, top)),
        WorldDrawContext::Project(m, Vec2(right, bottom)), WorldDrawContext::Project(m, Vec2(left, bottom))};
    if (ctx.OffScreen(corners))
        return;
    ctx.list.AddQuad(texture, corners, {0.0f, 0.0f}, {1.0f, 1.0f},
                     Rgba(m_tint.r, m_tint.g, m_tint.b, m_tint.a * m_color.a));
}

} // namespace Engine
