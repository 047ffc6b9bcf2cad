#pragma once
// Numbers as text under a culture, for one format of a composite item ("N0", "C", "D2", "00", "").
// Internal to the culture module.

#include "engine/culture/FormatArg.h"

#include <optional>
#include <string>
#include <string_view>

#include <unicode/uversion.h>

U_NAMESPACE_BEGIN
class Locale;
U_NAMESPACE_END

namespace Engine::CultureText {

// Null when `format` is not one we know or does not apply to this kind of number
// (D on a floating-point value).
std::optional<std::string> FormatNumber(const icu::Locale& locale, const FormatArg::Value& number,
                                        std::string_view format);

} // namespace Engine::CultureText
