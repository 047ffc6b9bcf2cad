#pragma once
// CachedFormat: a composite format of whole-number arguments ("{0:C0}", "Bonus {0:D2}:{1:D2}",
// "{0:N0} Bonus") prepared once per culture, so labels that change every frame format without
// allocating. The culture's pattern of each item (sign, currency, grouping, minimum digits) is
// learned from the culture service and checked against it on a set of values; an item whose
// pattern cannot be reproduced exactly (another digit system, irregular grouping, an alignment)
// makes the whole format go through Culture::Format, so the text is always the same as there.
// A change of the current culture is noticed on the next call.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class CachedFormat {
public:
    CachedFormat() = default;
    explicit CachedFormat(std::string_view format) { SetFormat(format); }

    void SetFormat(std::string_view format);
    const std::string& Format() const { return m_format; }

    // Writes the text into `out`, reusing its capacity.
    void Write(std::string& out, std::span<const std::int32_t> args);
    void Write(std::string& out, std::int32_t a) { Write(out, std::span<const std::int32_t>(&a, 1)); }
    void Write(std::string& out, std::int32_t a, std::int32_t b) {
        const std::int32_t args[] = {a, b};
        Write(out, args);
    }
    void Write(std::string& out, std::int32_t a, std::int32_t b, std::int32_t c) {
        const std::int32_t args[] = {a, b, c};
        Write(out, args);
    }

    // Whether the current culture's text is made without the culture service (diagnostics, tests).
    bool Fast();

private:
    struct Pattern {
        std::string prefix, suffix;       // around the digits of a value >= 0
        std::string negPrefix, negSuffix; // of a value < 0
        std::string separator;            // between groups, empty for none
        int groupSize = 0;                // 0: no grouping
        int minDigits = 1;
    };
    struct Segment {
        std::string literal; // text when index < 0
        int index = -1;
        Pattern pattern;
    };

    void Prepare();
    static bool Learn(std::string_view itemFormat, Pattern& pattern);
    static void Render(const Pattern& p, std::int32_t value, std::string& out);

    std::string m_format;
    std::string m_culture; // the culture the segments were made for
    std::vector<Segment> m_segments;
    bool m_fast = false;
    bool m_prepared = false;
};

} // namespace Engine
