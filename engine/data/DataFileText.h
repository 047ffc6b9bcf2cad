#pragma once
// Small pieces shared by the readers of JSON data files (levels, pieces, lenders, items, products): parsing
// the text (every fault of the JSON itself becomes one message), reading whole numbers safely and wording
// values in their fault messages.

#include "engine/core/Types.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Engine::DataFileText {

// A text as JSON writes it, quotes and escapes included (invalid UTF-8 replaced).
inline std::string Quote(const std::string& s) {
    return nlohmann::json(s).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// A JSON whole number that fits an int32; false for anything else (fractions, text, overflow).
inline bool ReadInt(const nlohmann::json& value, int& out) {
    if (value.is_number_unsigned()) {
        const auto v = value.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(INT_MAX))
            return false;
        out = static_cast<int>(v);
        return true;
    }
    if (value.is_number_integer()) {
        const auto v = value.get<std::int64_t>();
        if (v < INT_MIN || v > INT_MAX)
            return false;
        out = static_cast<int>(v);
        return true;
    }
    return false;
}

// "#rrggbb" or "#rrggbbaa", either case; none for anything else.
inline std::optional<Engine::Rgba> ParseColor(const std::string& text) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#')
        return std::nullopt;
    std::array<float, 4> channels{0.0f, 0.0f, 0.0f, 1.0f};
    for (std::size_t i = 1; i < text.size(); i += 2) {
        int value = 0;
        for (std::size_t k = i; k < i + 2; ++k) {
            const char c = text[k];
            int digit = 0;
            if (c >= '0' && c <= '9')
                digit = c - '0';
            else if (c >= 'a' && c <= 'f')
                digit = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F')
                digit = c - 'A' + 10;
            else
                return std::nullopt;
            value = value * 16 + digit;
        }
        channels[(i - 1) / 2] = static_cast<float>(value) / 255.0f;
    }
    return Engine::Rgba(channels[0], channels[1], channels[2], channels[3]);
}

// A character for a message: 'x' when printable, otherwise its byte value.
inline std::string DescribeChar(char c) {
    const auto u = static_cast<unsigned char>(c);
    if (u >= 0x20 && u < 0x7f)
        return std::string("'") + c + "'";
    char buf[16];
    std::snprintf(buf, sizeof buf, "byte 0x%02X", u);
    return buf;
}

// The part of a parser message after nlohmann's "[json.exception.parse_error.101] " prefix.
inline std::string ParserDetail(const std::string& what) {
    const auto pos = what.find("] ");
    return pos == std::string::npos ? what : what.substr(pos + 2);
}

// Deepest nesting of arrays and objects a data file may use; real files need a handful of levels, and a
// bound keeps hostile files from exhausting the stack of code that walks the document.
inline constexpr std::size_t kMaxNesting = 64;

namespace Detail {

// Follows the parser through the document so a fault can say where it is ("levels[3].rows") and
// keys given twice in one object are found (the library would silently keep the last value).
class ParseTracker {
public:
    explicit ParseTracker(std::vector<std::string>& faults) : m_faults(faults) {}

    struct TooDeep {};

    bool Event(nlohmann::json::parse_event_t event, const nlohmann::json& parsed) {
        using Event = nlohmann::json::parse_event_t;
        switch (event) {
        case Event::object_start:
        case Event::array_start:
            if (m_frames.size() >= kMaxNesting)
                throw TooDeep{};
            m_frames.push_back({event == Event::array_start, 0, {}, {}});
            break;
        case Event::key: {
            Frame& frame = m_frames.back();
            frame.key = parsed.get<std::string>();
            if (!frame.keys.insert(frame.key).second)
                m_faults.push_back(
                    "key " + Quote(frame.key) + " is given twice" +
                    (m_frames.size() > 1 ? " in " + Path(m_frames.size() - 1) : std::string()) +
                    ", expected each key once");
            break;
        }
        case Event::object_end:
        case Event::array_end:
            m_frames.pop_back();
            ElementDone();
            break;
        case Event::value:
            ElementDone();
            break;
        }
        return true;
    }

    // Where the parser is: "levels[3].blockCount"; empty at the top.
    std::string Where() const { return Path(m_frames.size()); }

private:
    struct Frame {
        bool array;
        std::size_t index; // element being read, in an array
        std::string key;   // key being read, in an object
        std::set<std::string, std::less<>> keys;
    };

    void ElementDone() {
        if (!m_frames.empty() && m_frames.back().array)
            ++m_frames.back().index;
    }

    // The path through the first `count` frames.
    std::string Path(std::size_t count) const {
        std::string path;
        for (std::size_t i = 0; i < count; ++i) {
            const Frame& frame = m_frames[i];
            if (frame.array)
                path += "[" + std::to_string(frame.index) + "]";
            else if (!frame.keys.empty()) // a key was read
                path += (path.empty() ? "" : ".") + frame.key;
        }
        return path;
    }

    std::vector<Frame> m_frames;
    std::vector<std::string>& m_faults;
};

} // namespace Detail

// Parses the text of a data file. Every fault of the JSON itself gets one message in `errors`:
// "<file>: not valid JSON: <what> [at <where>]" for text that cannot be read (syntax, a number
// beyond a double's range, nesting deeper than kMaxNesting; the result is then empty) and
// "<file>: key "<k>" is given twice in <where>, expected each key once" for a repeated key (the
// document is still returned, so the rest of it is checked too).
inline std::optional<nlohmann::json> ParseDocument(std::string_view text, const std::string& fileName,
                                                   std::vector<std::string>& errors) {
    std::vector<std::string> faults;
    Detail::ParseTracker tracker(faults);
    const auto where = [&] {
        const std::string at = tracker.Where();
        return at.empty() ? std::string() : " at " + at;
    };
    try {
        nlohmann::json doc = nlohmann::json::parse(
            text.begin(), text.end(), [&](int, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
                return tracker.Event(event, parsed);
            });
        for (const std::string& fault : faults)
            errors.push_back(fileName + ": " + fault);
        return doc;
    } catch (const nlohmann::json::parse_error& e) {
        // The parser's own message already gives the line and column.
        errors.push_back(fileName + ": not valid JSON: " + ParserDetail(e.what()));
    } catch (const nlohmann::json::exception& e) {
        errors.push_back(fileName + ": not valid JSON: " + ParserDetail(e.what()) + where());
    } catch (const Detail::ParseTracker::TooDeep&) {
        errors.push_back(fileName + ": not valid JSON: nested deeper than " + std::to_string(kMaxNesting) +
                         " arrays and objects" + where());
    }
    return std::nullopt;
}

// How a fault names its entry: <file>: <kind> <n> "<name>" (no name part while it is unknown).
inline std::string EntryLabel(const std::string& fileName, const char* kind, int number,
                              const std::string& name) {
    std::string label = fileName + ": " + kind + " " + std::to_string(number);
    if (!name.empty())
        label += " " + Quote(name);
    return label;
}

// Collects the faults (and warnings) of one entry of a data file under its label.
class EntryChecker {
public:
    // `warnings` may be null when the file kind has none.
    EntryChecker(const std::string& fileName, const char* kind, int number, std::vector<std::string>& errors,
                 std::vector<std::string>* warnings = nullptr)
        : m_fileName(fileName), m_kind(kind), m_number(number), m_errors(errors), m_warnings(warnings) {}

    void SetName(const std::string& name) { m_name = name; }
    void Fault(const std::string& text) {
        m_errors.push_back(EntryLabel(m_fileName, m_kind, m_number, m_name) + ": " + text);
        m_faulty = true;
    }
    void Warn(const std::string& text) {
        if (m_warnings)
            m_warnings->push_back(EntryLabel(m_fileName, m_kind, m_number, m_name) + ": " + text);
    }
    bool Faulty() const { return m_faulty; }

private:
    const std::string& m_fileName;
    const char* m_kind;
    int m_number;
    std::vector<std::string>& m_errors;
    std::vector<std::string>* m_warnings;
    std::string m_name;
    bool m_faulty = false;
};

// Runs `read` (the reader of one entry) and turns any fault the JSON library raises on the way into
// one message of that entry, so no exception leaves a loader.
template <typename Read> auto ReadEntry(EntryChecker& check, Read&& read) -> decltype(read()) {
    try {
        return read();
    } catch (const nlohmann::json::exception& e) {
        check.Fault("cannot be read: " + ParserDetail(e.what()));
        if constexpr (!std::is_void_v<decltype(read())>)
            return {};
    }
}

// Longest display texts, in characters: a name or title fits a button or a list row, a description
// a few lines of a panel. Far longer texts are faults in the file, not content.
inline constexpr std::size_t kMaxNameLength = 64;
inline constexpr std::size_t kMaxDescriptionLength = 400;

// Characters (UTF-8 code points) of `text`.
inline std::size_t TextLength(std::string_view text) {
    std::size_t n = 0;
    for (const char c : text)
        n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

// Reports a display text longer than `most` characters; true when it fits.
inline bool CheckTextLength(const std::string& text, const char* field, std::size_t most,
                            EntryChecker& check) {
    const std::size_t length = TextLength(text);
    if (length <= most)
        return true;
    check.Fault(std::string("\"") + field + "\" is " + std::to_string(length) + " characters long, at most " +
                std::to_string(most) + " allowed");
    return false;
}

// Reads the text field `key` of `entry` into `out`. A missing field is a fault when `required`
// (otherwise `out` is left as it is); a value that is not a string, or an empty one when `nonEmpty`,
// is a fault. True when nothing was wrong.
inline bool ReadString(const nlohmann::json& entry, const char* key, bool required, bool nonEmpty,
                       std::string& out, EntryChecker& check) {
    const auto found = entry.find(key);
    if (found == entry.end()) {
        if (required)
            check.Fault(std::string("missing \"") + key + "\"");
        return !required;
    }
    if (!found->is_string() || (nonEmpty && found->get_ref<const std::string&>().empty())) {
        check.Fault(std::string("\"") + key + "\" must be a " + (nonEmpty ? "non-empty " : "") + "string");
        return false;
    }
    out = found->get<std::string>();
    return true;
}

// Reports every key of `entry` not in `allowed`; `expected` lists them for the message.
inline void CheckKeys(const nlohmann::json& entry, std::initializer_list<const char*> allowed,
                      const std::string& expected, EntryChecker& check) {
    for (const auto& item : entry.items()) {
        bool known = false;
        for (const char* key : allowed)
            known = known || item.key() == key;
        if (!known)
            check.Fault("unknown key " + Quote(item.key()) + ", expected " + expected);
    }
}

// Reads a whole data file into `text`. On failure returns false with the message
// "<path>: cannot read the file: <reason>" in `error`.
inline bool ReadDataFile(const std::string& path, std::string& text, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot read the file: " + std::strerror(errno);
        return false;
    }
    std::ostringstream contents;
    contents << in.rdbuf();
    if (in.bad()) {
        error = path + ": cannot read the file: reading failed";
        return false;
    }
    text = std::move(contents).str();
    return true;
}

// The grid of a shape written as text rows ('#' and so on), as the data files give it.
struct RowsShape {
    std::size_t width = 0;     // characters in the first non-empty row
    std::size_t reference = 0; // that row, which the others are compared with
};

inline std::string RowName(std::size_t row) {
    return "rows[" + std::to_string(row) + "]";
}

// Checks "rows": an array of strings, not empty, at most maxSide rows, the first non-empty one at
// most maxSide wide. The first fault goes to `fault` (a callable taking the message) and the
// result is empty.
template <typename Fault>
std::optional<RowsShape> CheckRowsShape(const nlohmann::json& rows, int maxSide, Fault&& fault) {
    bool strings = rows.is_array();
    for (std::size_t i = 0; strings && i < rows.size(); ++i)
        strings = rows[i].is_string();
    if (!strings) {
        fault("\"rows\" must be an array of strings");
        return std::nullopt;
    }
    if (rows.empty()) {
        fault("bad size: \"rows\" is empty");
        return std::nullopt;
    }
    const std::string most = std::to_string(maxSide);
    if (rows.size() > static_cast<std::size_t>(maxSide)) {
        fault("bad size: " + std::to_string(rows.size()) + " rows, at most " + most + " allowed");
        return std::nullopt;
    }
    // Rows are compared with the first non-empty one, so one empty row gives one message.
    RowsShape shape;
    while (shape.reference < rows.size() && rows[shape.reference].get_ref<const std::string&>().empty())
        ++shape.reference;
    shape.width =
        shape.reference < rows.size() ? rows[shape.reference].get_ref<const std::string&>().size() : 0;
    if (shape.width > static_cast<std::size_t>(maxSide)) {
        fault("bad size: " + RowName(shape.reference) + " is " + std::to_string(shape.width) +
              " cells wide, at most " + most + " allowed");
        return std::nullopt;
    }
    return shape;
}

// The size fault of row `i` against the shape ("bad size" when empty, "ragged rows" when its width
// differs), or an empty text when its size is right.
inline std::string RowSizeFault(const std::string& text, std::size_t i, const RowsShape& shape) {
    if (text.empty())
        return "bad size: " + RowName(i) + " is empty";
    if (text.size() != shape.width)
        return "ragged rows: " + RowName(i) + " has " + std::to_string(text.size()) + " characters, " +
               RowName(shape.reference) + " has " + std::to_string(shape.width);
    return {};
}

} // namespace Engine::DataFileText
