#pragma once
// One argument of a composite format ("{0:N0}"): a number, a bool, a string or a date-time.
// Integers of any width become int32, int64 or (unsigned 64-bit) uint64; text is copied.

#include "engine/culture/DateTime.h"

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace Engine {

class FormatArg {
public:
    using Value =
        std::variant<std::int32_t, std::int64_t, std::uint64_t, float, double, bool, std::string, DateTime>;

    template <std::integral T> FormatArg(T v) {
        if constexpr (std::same_as<T, bool>)
            m_value = v;
        else if constexpr ((std::is_signed_v<T> && sizeof(T) <= 4) || sizeof(T) < 4)
            m_value = static_cast<std::int32_t>(v);
        else if constexpr (std::is_signed_v<T> || sizeof(T) < 8)
            m_value = static_cast<std::int64_t>(v);
        else
            m_value = static_cast<std::uint64_t>(v); // above INT64_MAX it would wrap
    }
    FormatArg(float v) : m_value(v) {}
    FormatArg(double v) : m_value(v) {}
    FormatArg(std::string v) : m_value(std::move(v)) {}
    FormatArg(std::string_view v) : m_value(std::string(v)) {}
    FormatArg(const char* v) : m_value(std::string(v ? v : "")) {}
    FormatArg(const DateTime& v) : m_value(v) {}

    const Value& Get() const { return m_value; }

private:
    Value m_value;
};

} // namespace Engine
