/*
 * Turns marked-up text into runs of one colour each, in a single left-to-right scan. ParseRichText
 * pairs each '<' with the next '>' and asks Classify what lies between them; text is held back
 * until a valid tag or the end of the input, then appended in the colour current at that point.
 * ColorStack supplies that colour, falling back to the base colour when no tag is open, and
 * RunWriter merges neighbours and recycles the caller's vector. StripRichText goes through the
 * same parser, so both agree on what counts as a tag.
 */
#include "engine/render/RichText.h"

#include <array>
#include <cctype>
#include <charconv>

namespace Engine {

namespace {

// The colour is packed as 0xRRGGBB without alpha; a named colour comes out fully opaque.
struct NamedColor {
    std::string_view name;
    std::uint32_t rgb;
};

// Web colour names, the set players and designers expect in mark-up.
constexpr std::array<NamedColor, 26> kNamedColors{{
    {"aqua", 0x00ffff},    {"black", 0x000000},     {"blue", 0x0000ff},      {"brown", 0xa52a2a},
    {"cyan", 0x00ffff},    {"darkblue", 0x0000a0},  {"fuchsia", 0xff00ff},   {"green", 0x008000},
    {"grey", 0x808080},    {"gray", 0x808080},      {"lightblue", 0xadd8e6}, {"lime", 0x00ff00},
    {"magenta", 0xff00ff}, {"maroon", 0x800000},    {"navy", 0x000080},      {"olive", 0x808000},
    {"orange", 0xffa500},  {"purple", 0x800080},    {"red", 0xff0000},       {"silver", 0xc0c0c0},
    {"teal", 0x008080},    {"white", 0xffffff},     {"yellow", 0xffff00},    {"pink", 0xffc0cb},
    {"gold", 0xffd700},    {"darkgreen", 0x006400},
}};

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    // The cast matters: tolower is undefined for negative values, which bytes of non-ASCII text
    // can be where char is signed.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

// Removes one matching pair of quotes after trimming outside them. Blanks inside the quotes
// survive, and a lone or mismatched quote stays part of the value.
std::string_view Unquote(std::string_view s) {
    s = Trim(s);
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front())
        return s.substr(1, s.size() - 2);
    return s;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Splits "name=value" (value may be empty when there is no '=').
bool SplitTag(std::string_view content, std::string_view& name, std::string_view& value, bool& hasValue) {
    const auto eq = content.find('=');
    hasValue = eq != std::string_view::npos;
    name = Trim(hasValue ? content.substr(0, eq) : content);
    value = hasValue ? Unquote(content.substr(eq + 1)) : std::string_view{};
    return !name.empty();
}

// Accepts a number with an optional sign and an optional px, em or % suffix: "+12px" loses its
// sign, then its suffix, and "12" is parsed.
bool IsNumber(std::string_view s) {
    if (s.empty())
        return false;
    // from_chars does not accept a leading '+', so the sign has to go first.
    if (s.front() == '+' || s.front() == '-')
        s.remove_prefix(1);
    if (s.size() >= 2 && (s.substr(s.size() - 2) == "px" || s.substr(s.size() - 2) == "em"))
        s.remove_suffix(2);
    else if (!s.empty() && s.back() == '%')
        s.remove_suffix(1);
    float v = 0.0f;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The parse must consume everything that is left, so "12abc" fails, as does a bare "px", which
    // is empty by now.
    return !s.empty() && ec == std::errc() && ptr == s.data() + s.size();
}

enum class TagKind { NotMarkup, PushColor, PopColor, Ignored };

// Writes `color` only when it returns PushColor. Whether an '=' is present matters: "color"
// without a value and "b=1" are both plain text.
TagKind Classify(std::string_view content, Rgba& color) {
    std::string_view name, value;
    bool hasValue = false;
    if (!SplitTag(content, name, value, hasValue))
        return TagKind::NotMarkup;
    if (!hasValue) {
        if (EqualsNoCase(name, "/color"))
            return TagKind::PopColor;
        if (EqualsNoCase(name, "b") || EqualsNoCase(name, "/b") || EqualsNoCase(name, "i") ||
            EqualsNoCase(name, "/i") || EqualsNoCase(name, "/size"))
            return TagKind::Ignored;
        return TagKind::NotMarkup;
    }
    if (EqualsNoCase(name, "color")) {
        if (auto c = ParseRichTextColor(value)) {
            color = *c;
            return TagKind::PushColor;
        }
        return TagKind::NotMarkup;
    }
    if (EqualsNoCase(name, "size"))
        return IsNumber(value) ? TagKind::Ignored : TagKind::NotMarkup;
    return TagKind::NotMarkup;
}

// Builds the runs into a kept vector: the runs already there are overwritten in place, so a text
// parsed again (a count, a fade) reuses their buffers instead of allocating.
class RunWriter {
public:
    explicit RunWriter(std::vector<TextRun>& out) : m_out(out) {}
    // Cuts off runs left over from an earlier, longer parse, so `out` holds the final result only
    // once the writer is destroyed.
    ~RunWriter() { m_out.resize(m_used); }
    RunWriter(const RunWriter&) = delete;
    RunWriter& operator=(const RunWriter&) = delete;

    void Append(std::string_view text, const Rgba& color) {
        if (text.empty())
            return;
        // Compares with the last run written in this pass, never with a stale one beyond m_used.
        if (m_used > 0 && m_out[m_used - 1].color == color) {
            m_out[m_used - 1].text.append(text);
            return;
        }
        if (m_used == m_out.size())
            m_out.emplace_back();
        TextRun& run = m_out[m_used++];
        run.text.assign(text);
        run.color = color;
    }

private:
    std::vector<TextRun>& m_out;
    std::size_t m_used = 0;
};

// Open colour tags. Mark-up rarely nests deeply, so the first few live inline and parsing
// allocates nothing; deeper nesting spills onto the heap.
class ColorStack {
public:
    bool Empty() const { return m_size == 0; }
    // Needs a non-empty stack. With eight open tags the top is m_inline[7]; the ninth is
    // m_spill.back(). A later Push may invalidate a reference into the spill.
    const Rgba& Top() const { return m_size <= kInline ? m_inline[m_size - 1] : m_spill.back(); }
    void Push(const Rgba& c) {
        if (m_size < kInline)
            m_inline[m_size] = c;
        else
            m_spill.push_back(c);
        ++m_size;
    }
    void Pop() {
        if (m_size > kInline)
            m_spill.pop_back();
        --m_size;
    }

private:
    static constexpr std::size_t kInline = 8;
    std::array<Rgba, kInline> m_inline{};
    std::vector<Rgba> m_spill;
    std::size_t m_size = 0;
};

} // namespace

std::optional<Rgba> ParseRichTextColor(std::string_view value) {
    value = Trim(value);
    if (value.empty())
        return std::nullopt;
    if (value.front() == '#') {
        const std::string_view hex = value.substr(1);
        const std::size_t n = hex.size();
        if (n != 3 && n != 4 && n != 6 && n != 8)
            return std::nullopt;
        // Alpha starts at 255, so the forms without alpha digits are opaque.
        std::array<int, 4> channel{0, 0, 0, 255};
        for (std::size_t i = 0; i < n; ++i)
            if (HexDigit(hex[i]) < 0)
                return std::nullopt;
        if (n <= 4) {
            // Multiplying by 17 doubles the digit: 'f' gives 255 and '8' gives 136, the same as
            // "88".
            for (std::size_t i = 0; i < n; ++i)
                channel[i] = HexDigit(hex[i]) * 17;
        } else {
            for (std::size_t i = 0; i < n / 2; ++i)
                channel[i] = HexDigit(hex[2 * i]) * 16 + HexDigit(hex[2 * i + 1]);
        }
        return Rgba(channel[0] / 255.0f, channel[1] / 255.0f, channel[2] / 255.0f, channel[3] / 255.0f);
    }
    for (const auto& named : kNamedColors)
        if (EqualsNoCase(named.name, value))
            return Rgba(((named.rgb >> 16) & 0xff) / 255.0f, ((named.rgb >> 8) & 0xff) / 255.0f,
                        (named.rgb & 0xff) / 255.0f, 1.0f);
    return std::nullopt;
}

// Neither `text` nor `baseColor` may refer into `out`, because its runs are overwritten while both
// are still being read.
void ParseRichText(std::string_view text, const Rgba& baseColor, std::vector<TextRun>& out) {
    RunWriter writer(out);
    ColorStack stack;
    std::size_t plainStart = 0;
    std::size_t i = 0;
    auto current = [&]() -> const Rgba& { return stack.Empty() ? baseColor : stack.Top(); };
    while (i < text.size()) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        const std::size_t close = text.find('>', i + 1);
        if (close == std::string_view::npos)
            break; // no more tags can follow
        const std::string_view content = text.substr(i + 1, close - i - 1);
        Rgba color;
        // A second '<' before the '>' disqualifies the first one only: in "a < b <color=red>c" the
        // scan moves on and still finds the colour tag.
        const TagKind kind =
            content.find('<') == std::string_view::npos ? Classify(content, color) : TagKind::NotMarkup;
        if (kind == TagKind::NotMarkup) {
            // plainStart stays put, so the rejected tag's characters go out with the surrounding
            // text.
            ++i; // the '<' is ordinary text
            continue;
        }
        // Must come before the stack changes, since the text ahead of a tag belongs to the colour
        // that was current until then. An ignored tag also ends a piece here, but Append joins it
        // again: "a<b>b</b>" gives one run, "ab".
        writer.Append(text.substr(plainStart, i - plainStart), current());
        if (kind == TagKind::PushColor)
            stack.Push(color);
        else if (kind == TagKind::PopColor && !stack.Empty())
            stack.Pop();
        i = close + 1;
        plainStart = i;
    }
    // Covers the tail after the last tag, including an unclosed '<'; an empty tail adds no run.
    writer.Append(text.substr(plainStart), current());
}

std::vector<TextRun> ParseRichText(std::string_view text, const Rgba& baseColor) {
    std::vector<TextRun> out;
    ParseRichText(text, baseColor, out);
    return out;
}

std::string StripRichText(std::string_view text) {
    std::string out;
    // The base colour has no effect on the result, as only the runs' text is kept.
    for (const TextRun& run : ParseRichText(text, Colors::White))
        out += run.text;
    return out;
}

} // namespace Engine
