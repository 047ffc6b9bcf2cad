// Culture::ParseNumber: numbers as the current culture writes them, read on ICU.

#include "engine/culture/Culture.h"
#include "engine/culture/CurrentLocale.h"

#include <unicode/fmtable.h>
#include <unicode/locid.h>
#include <unicode/numfmt.h>

#include <cmath>
#include <memory>

namespace Engine {

namespace {

// Rebuilt when the current culture changes.
icu::NumberFormat* CurrentNumberFormat() {
    static std::string tag;
    static std::unique_ptr<icu::NumberFormat> format;
    if (!format || tag != Culture::Current()) {
        tag = Culture::Current();
        UErrorCode status = U_ZERO_ERROR;
        format.reset(icu::NumberFormat::createInstance(CultureText::CurrentLocale(), status));
        // After a failure format stays null, so the next call tries again. Strict parsing makes
        // misplaced grouping an error: en-US "1,5" is refused rather than read as 15.
        if (U_FAILURE(status))
            format.reset();
        else
            format->setLenient(false);
    }
    return format.get();
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

} // namespace

std::optional<double> Culture::ParseNumber(std::string_view text) {
    // Trimming comes first because the length test below counts what is left; a trailing space
    // would make it fail. Line breaks are not trimmed.
    text = Trimmed(text);
    icu::NumberFormat* format = CurrentNumberFormat();
    if (!format || text.empty())
        return std::nullopt;
    const icu::UnicodeString input =
        icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    icu::Formattable result;
    icu::ParsePosition position(0);
    format->parse(input, result, position);
    // Parsing ends at the first character outside the number: "5 km" stops at index 1 of 4 and is
    // refused.
    if (position.getErrorIndex() >= 0 || position.getIndex() != input.length())
        return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    // The parser may store a whole number as an integer; getDouble converts it.
    const double value = result.getDouble(status);
    if (U_FAILURE(status) || std::isnan(value))
        return std::nullopt;
    return value;
}

} // namespace Engine
