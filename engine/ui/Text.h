#pragma once
// A UI label. Colour tags (<color=red>, <color=#ff0000>, <color=#ff000080>, <color="lime">) colour
// their stretch and are never shown; mark-up that is not valid stays as plain text. The font size is in
// canvas units; the text is rasterised at the screen's pixel size by the TextRenderer, whose cache makes
// an unchanged label cost no re-render. Text without colour tags is rendered white once and tinted by
// the colour, so colour and alpha animations are free; tagged text bakes its colours in (alpha stays
// free). Without a TextRenderer a label lays out but draws nothing.

#include "engine/render/RichText.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/Graphic.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine::UI {

class Text : public Graphic {
public:
    const std::string& GetText() const { return m_text; }
    void SetText(std::string text);
    // The same for text that changes every frame: copies into the label's own buffer, so a text
    // no longer than what the label held before allocates nothing.
    void AssignText(std::string_view text);
    int FontSize() const { return m_fontSize; }
    void SetFontSize(int size) { m_fontSize = size < 1 ? 1 : size; }
    TextAnchor Alignment() const { return m_alignment; }
    void SetAlignment(TextAnchor a) { m_alignment = a; }
    // Wrap lines at the rectangle's width (on by default); off lets lines run past it.
    bool Wrap() const { return m_wrap; }
    void SetWrap(bool on) { m_wrap = on; }
    bool RichText() const { return m_richText; }
    void SetRichText(bool on);
    bool Bold() const { return m_bold; }
    void SetBold(bool on) { m_bold = on; }

    // The runs as they will be rendered (colours of the tags; untagged text as the label's colour).
    const std::vector<TextRun>& Runs();

    void Draw(UIDrawContext& context) override;

private:
    void RebuildRuns();

    std::string m_text;
    int m_fontSize = 40;
    TextAnchor m_alignment = TextAnchor::UpperLeft;
    bool m_wrap = true;
    bool m_richText = true;
    bool m_bold = false;

    // Parse results, rebuilt when the text, the rich-text flag or (for tagged text) the colour changes.
    std::vector<TextRun> m_runs;
    bool m_runsDirty = true;
    bool m_tinted = true;          // no colour tags: runs are white and the colour tints the quad
    Rgba m_bakedColor{-1.0f};      // colour baked into untagged runs of tagged text
    std::vector<TextRun> m_parsed; // scratch for the parser
};

} // namespace Engine::UI
