#pragma once
// Text in the world, drawn at its object's transform: rich-text colour tags become colours. The
// glyphs are rendered at FontSize pixels; CharacterSize is the world height of one em (so changing
// the font size changes sharpness, not size). The anchor names the point of the text box placed at
// the object's origin; the alignment lines up the lines within the box. Color is the colour of text
// outside tags; its alpha fades the whole text. Text in one colour (no tags, or one tag around it
// all) is rendered white once and tinted when drawn, so fading it through its tag re-renders nothing.

#include "engine/render/Renderable.h"
#include "engine/render/RichText.h"
#include "engine/render/TextAnchor.h"
#include "engine/render/TextRenderer.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class TextMesh : public Renderable {
public:
    const std::string& Text() const { return m_text; }
    void SetText(std::string text);
    // The same for text that changes every frame: copies into the mesh's own buffer, so a text no
    // longer than the one before allocates nothing.
    void AssignText(std::string_view text);
    int FontSize() const { return m_fontSize; }
    void SetFontSize(int size) { m_fontSize = size > 0 ? size : 1; }
    float CharacterSize() const { return m_characterSize; }
    void SetCharacterSize(float size) { m_characterSize = size; }
    TextAnchor Anchor() const { return m_anchor; }
    void SetAnchor(TextAnchor a) { m_anchor = a; }
    TextAlign Alignment() const { return m_alignment; }
    void SetAlignment(TextAlign a) { m_alignment = a; }
    Rgba Color() const { return m_color; }
    void SetColor(const Rgba& c);
    bool RichText() const { return m_richText; }
    void SetRichText(bool on);
    bool Bold() const { return m_bold; }
    void SetBold(bool bold) { m_bold = bold; }

    // The text box in local units (0, 0 for empty text or without a text renderer).
    Vec2 LocalSize();

    void Draw(WorldDrawContext& context) override;

private:
    void Reparse();
    TextStyle Style() const;

    std::string m_text;
    int m_fontSize = 32;
    float m_characterSize = 1.0f;
    TextAnchor m_anchor = TextAnchor::UpperLeft;
    TextAlign m_alignment = TextAlign::Left;
    Rgba m_color = Colors::White;
    bool m_richText = true;
    bool m_bold = false;
    bool m_dirty = true;
    std::vector<TextRun> m_runs;
    Rgba m_tint{1.0f}; // the colour of text in one colour, whose run is white
};

} // namespace Engine
