#pragma once
// Rich-text colour mark-up, shared by world text meshes and UI labels:
//   "Score <color=yellow>120</color>", <color=#rrggbb>, <color=#rrggbbaa>, <color=#rgb>,
//   <color="lime">, nested tags. <b>, <i> and <size=n> are accepted and ignored.
// An unclosed tag colours to the end; a stray </color> is dropped; a tag that is not valid mark-up
// (unknown name, bad colour) stays as plain text.

#include "engine/core/Types.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// A stretch of text drawn in one colour.
struct TextRun {
    std::string text;
    Rgba color;
    bool operator==(const TextRun&) const = default;
};

// Splits `text` into runs; text outside any colour tag gets `baseColor`. Adjacent runs of the same
// colour are merged and empty runs are left out.
std::vector<TextRun> ParseRichText(std::string_view text, const Rgba& baseColor = Colors::White);
// Same, reusing `out` (cleared first) so a caller that re-parses keeps its buffers.
void ParseRichText(std::string_view text, const Rgba& baseColor, std::vector<TextRun>& out);
// The text with all valid mark-up removed.
std::string StripRichText(std::string_view text);

// A colour value as written in a tag: a name (case-insensitive), #rgb, #rrggbb or #rrggbbaa.
std::optional<Rgba> ParseRichTextColor(std::string_view value);

} // namespace Engine
