/*
 * Formats whole numbers into text quickly by learning how the culture service writes them and then
 * reproducing that output directly. Prepare splits the format into literal and number segments,
 * and Learn derives each number's pattern from sample outputs and verifies it. Write renders from
 * those segments, or hands the whole format to Culture::FormatList when anything could not be
 * learned. The prepared state belongs to one format and one culture; a change of either causes a
 * new Prepare on the next use.
 */
#include "engine/culture/CachedFormat.h"

#include "engine/culture/Culture.h"

#include <climits>

namespace Engine {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The values every learned pattern must write exactly as the culture service does.
constexpr std::int32_t kChecks[] = {0,     7,       -7,       42,        999,       1000,     -1000,
                                    12345, 1234567, -1234567, 123456789, INT32_MAX, INT32_MIN};

} // namespace

void CachedFormat::SetFormat(std::string_view format) {
    // Setting the same format again keeps the learned segments, so callers may do so before every
    // write.
    if (m_prepared && format == m_format)
        return;
    m_format.assign(format);
    m_prepared = false;
}

bool CachedFormat::Fast() {
    if (!m_prepared || m_culture != Culture::Current())
        Prepare();
    return m_fast;
}

// Expects p to be freshly constructed, since a separator left in it would be compared with the new
// one. A false result sends the entire format down the slow path.
bool CachedFormat::Learn(std::string_view itemFormat, Pattern& p) {
    const std::string item = "{0:" + std::string(itemFormat) + "}";
    // Seven digits are enough to show repeated grouping, as in 1,234,567, along with any text
    // around the number.
    const std::string positive = Culture::Format(item, 1234567);
    const std::string negative = Culture::Format(item, -1234567);
    const std::string zero = Culture::Format(item, 0);
    if (positive == item)
        return false; // the format does not apply to whole numbers
    const auto first = positive.find_first_of("0123456789");
    const auto last = positive.find_last_of("0123456789");
    if (first == std::string::npos)
        return false;
    p.prefix = positive.substr(0, first);
    p.suffix = positive.substr(last + 1);
    // Digits and the separators between their groups.
    std::string digits;
    int group = 0;
    // Each run of non-digits between digits counts as a separator, and all runs must be identical.
    // A result with both group and decimal marks, such as 1,234,567.00, is therefore rejected.
    for (std::size_t i = first; i <= last;) {
        if (IsDigit(positive[i])) {
            digits += positive[i++];
            ++group;
            continue;
        }
        std::size_t end = i;
        while (end <= last && !IsDigit(positive[end]))
            ++end;
        const std::string separator = positive.substr(i, end - i);
        if (!p.separator.empty() && separator != p.separator)
            return false;
        p.separator = separator;
        group = 0;
        i = end;
    }
    // group restarts after each separator, so it now holds the length of the last group: 3 for
    // 1,234,567.
    p.groupSize = p.separator.empty() ? 0 : group;
    const auto nFirst = negative.find_first_of("0123456789");
    const auto nLast = negative.find_last_of("0123456789");
    const auto zFirst = zero.find_first_of("0123456789");
    const auto zLast = zero.find_last_of("0123456789");
    if (nFirst == std::string::npos || zFirst == std::string::npos)
        return false;
    p.negPrefix = negative.substr(0, nFirst);
    p.negSuffix = negative.substr(nLast + 1);
    // The width of formatted zero gives the minimum digit count: 0000 means 4, so 7 is padded to
    // 0007.
    p.minDigits = static_cast<int>(zLast - zFirst + 1);
    // The pattern is only a guess from three samples. Comparing it over many values rejects
    // grouping or padding rules that Render cannot express.
    for (const std::int32_t v : kChecks) {
        std::string mine;
        Render(p, v, mine);
        if (mine != Culture::Format(item, v))
            return false;
    }
    return true;
}

void CachedFormat::Prepare() {
    // Set before parsing, so a format that fails is remembered as slow and not parsed again until
    // the format or culture changes.
    m_prepared = true;
    m_culture = Culture::Current();
    m_segments.clear();
    m_fast = true;
    std::string literal;
    const std::string_view f = m_format;
    for (std::size_t i = 0; i < f.size();) {
        const char c = f[i];
        // A doubled brace stands for one literal brace, so this test must come before the
        // single-brace cases.
        if ((c == '{' || c == '}') && i + 1 < f.size() && f[i + 1] == c) {
            literal += c;
            i += 2;
            continue;
        }
        if (c == '}') {
            m_fast = false;
            return;
        }
        if (c != '{') {
            literal += c;
            ++i;
            continue;
        }
        const std::size_t close = f.find('}', i);
        if (close == std::string_view::npos) {
            m_fast = false;
            return;
        }
        const std::string_view body = f.substr(i + 1, close - i - 1);
        i = close + 1;
        // Only "{n}" and "{n:format}"; alignments and anything odd take the slow path.
        std::size_t k = 0;
        int index = 0;
        // Six digits at most keep index from overflowing. A seventh digit is then found where ':'
        // or the end is expected, and the format goes slow.
        while (k < body.size() && IsDigit(body[k]) && k < 6)
            index = index * 10 + (body[k++] - '0');
        if (k == 0 || (k < body.size() && body[k] != ':')) {
            m_fast = false;
            return;
        }
        Segment item;
        item.index = index;
        if (!Learn(k < body.size() ? body.substr(k + 1) : std::string_view{}, item.pattern)) {
            m_fast = false;
            return;
        }
        // Text gathered before the item is stored first, to keep the segments in output order.
        if (!literal.empty()) {
            Segment text;
            text.literal = std::move(literal);
            literal.clear();
            m_segments.push_back(std::move(text));
        }
        m_segments.push_back(std::move(item));
    }
    if (!literal.empty()) {
        Segment text;
        text.literal = std::move(literal);
        m_segments.push_back(std::move(text));
    }
}

void CachedFormat::Render(const Pattern& p, std::int32_t value, std::string& out) {
    const bool negative = value < 0;
    // Widening before negating matters for INT32_MIN, whose magnitude does not fit in 32 bits.
    std::uint64_t magnitude = negative ? static_cast<std::uint64_t>(-static_cast<std::int64_t>(value))
                                       : static_cast<std::uint64_t>(value);
    char digits[24];
    int n = 0;
    do {
        digits[n++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    // Digits are stored lowest first, so zeros appended here become leading zeros. The buffer size
    // caps the padding; a wider format fails the checks in Learn.
    while (n < p.minDigits && n < static_cast<int>(sizeof digits))
        digits[n++] = '0';
    out += negative ? p.negPrefix : p.prefix;
    for (int i = n - 1; i >= 0; --i) {
        out += digits[i];
        // i is the number of digits still to come. For 1234567 in groups of 3, separators follow
        // the digits at i = 6 and i = 3, giving 1,234,567.
        if (p.groupSize > 0 && i > 0 && i % p.groupSize == 0)
            out += p.separator;
    }
    out += negative ? p.negSuffix : p.suffix;
}

void CachedFormat::Write(std::string& out, std::span<const std::int32_t> args) {
    if (!m_prepared || m_culture != Culture::Current())
        Prepare();
    bool fast = m_fast;
    // A negative index marks literal text. An item index beyond args turns off the fast path for
    // this call only, so Render never reads past the span.
    for (const Segment& s : m_segments)
        fast = fast && (s.index < 0 || static_cast<std::size_t>(s.index) < args.size());
    if (!fast) {
        std::vector<FormatArg> list;
        for (const std::int32_t a : args)
            list.emplace_back(a);
        out = Culture::FormatList(m_format, list);
        return;
    }
    // Both paths replace the previous contents of out; nothing is appended to them.
    out.clear();
    for (const Segment& s : m_segments) {
        if (s.index < 0)
            out += s.literal;
        else
            Render(s.pattern, args[static_cast<std::size_t>(s.index)], out);
    }
}

} // namespace Engine
