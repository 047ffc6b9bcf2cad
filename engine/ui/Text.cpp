/*
 * Turns a label's string into coloured runs and draws them as one textured quad. The setters that
 * change the parse only mark the runs dirty; the parse itself waits for the next Runs or Draw, so
 * several changes between draws cost one. Size, wrapping, boldness and alignment are read afresh
 * at each Draw and never touch the runs.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace Engine::UI {

namespace {
// Marks text outside any tag while parsing; tags only produce colours in 0..1.
constexpr Rgba kUntagged{-1.0f, -1.0f, -1.0f, -1.0f};
} // namespace

void Text::SetText(std::string text) {
    if (text == m_text)
        return;
    m_text = std::move(text);
    m_runsDirty = true;
}

void Text::AssignText(std::string_view text) {
    if (text == m_text)
        return;
    m_text.assign(text);
    m_runsDirty = true;
}

void Text::SetRichText(bool on) {
    if (on == m_richText)
        return;
    m_richText = on;
    m_runsDirty = true;
}

void Text::RebuildRuns() {
    const Rgba bake{Color().r, Color().g, Color().b, 1.0f};
    // White runs do not depend on the label's colour, so a colour change rebuilds only tagged
    // text. Alpha is fixed at 1 in the compared colour, so a fade never causes a parse.
    if (!m_runsDirty && (m_tinted || m_bakedColor == bake))
        return;
    m_runsDirty = false;
    if (!m_richText) {
        m_tinted = true;
        m_runs.resize(m_text.empty() ? 0 : 1);
        if (!m_text.empty()) {
            m_runs[0].text.assign(m_text);
            m_runs[0].color = Colors::White;
        }
        return;
    }
    ParseRichText(m_text, kUntagged, m_parsed);
    m_tinted =
        std::all_of(m_parsed.begin(), m_parsed.end(), [](const TextRun& r) { return r.color == kUntagged; });
    m_bakedColor = bake;
    // Written over the runs already there, so a label that changes every frame keeps its buffers.
    std::size_t used = 0;
    for (const TextRun& r : m_parsed) {
        // With a blue label, "a<color=red>b</color>c" gives blue, red, blue; without the tag it is
        // one white run.
        const Rgba c = r.color == kUntagged ? (m_tinted ? Colors::White : bake) : r.color;
        // Neighbours that end up in the same colour render as one run.
        if (used > 0 && m_runs[used - 1].color == c) {
            m_runs[used - 1].text += r.text;
            continue;
        }
        if (used == m_runs.size())
            m_runs.emplace_back();
        m_runs[used].text.assign(r.text);
        m_runs[used].color = c;
        ++used;
    }
    // Drops runs left over from a longer earlier text.
    m_runs.resize(used);
}

const std::vector<TextRun>& Text::Runs() {
    RebuildRuns();
    return m_runs;
}

void Text::Draw(UIDrawContext& c) {
    if (!c.text)
        return;
    RebuildRuns();
    if (m_runs.empty())
        return;
    Rgba color = DrawColor(c.alpha);
    // The label's own rgb is already in the baked runs, so the quad takes only the tint's.
    if (!m_tinted)
        color = {TintColor().r, TintColor().g, TintColor().b, color.a};
    if (color.a <= 0.0f)
        return;

    TextStyle style;
    // Size 40 at scale 1.5 rasterises at 60 pixels.
    style.pixelSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(m_fontSize) * c.scale)));
    style.wrapWidth = m_wrap ? std::max(0.0f, std::floor(c.rect.width * c.scale)) : 0.0f;
    const float ax = AnchorX(m_alignment), ay = AnchorY(m_alignment);
    style.align = ax == 0.0f ? TextAlign::Left : (ax == 1.0f ? TextAlign::Right : TextAlign::Center);
    style.bold = m_bold;
    const Texture2D* texture = c.text->Render(m_runs, style);
    if (!texture)
        return;

    // The texture in canvas units, placed inside the rectangle by the alignment.
    const Vec2 size =
        Vec2(static_cast<float>(texture->Width()), static_cast<float>(texture->Height())) / c.scale;
    const Rect& r = c.rect;
    // Text larger than the rectangle overhangs by its alignment: 140 units centred in 100 start at
    // -20.
    const Vec2 p0{r.x + (r.width - size.x) * ax, r.y + (r.height - size.y) * ay};
    const Vec2 p1 = p0 + size;
    Vec2 corners[4] = {c.toScreen.Apply({p0.x, p1.y}), c.toScreen.Apply({p1.x, p1.y}),
                       c.toScreen.Apply({p1.x, p0.y}), c.toScreen.Apply({p0.x, p0.y})};
    // One shared shift keeps the quad's size; rounding each corner separately could stretch it.
    if (c.toScreen.AxisAligned()) {
        // Whole pixels keep glyphs sharp.
        const Vec2 shift = glm::round(corners[0]) - corners[0];
        for (Vec2& p : corners)
            p += shift;
    }
    c.list.AddQuad(texture, corners, {0.0f, 0.0f}, {1.0f, 1.0f}, color);
}

} // namespace Engine::UI
