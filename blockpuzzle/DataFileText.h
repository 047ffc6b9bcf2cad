#pragma once
// Small pieces shared by the readers of the game's JSON data files (level pack, piece pack): reading
// whole numbers safely and wording values in their fault messages.

#include <nlohmann/json.hpp>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <string>

namespace Tolvane::DataFileText {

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

} // namespace Tolvane::DataFileText
