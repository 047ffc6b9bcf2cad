#include "engine/culture/NumberText.h"

#include <unicode/decimfmt.h>
#include <unicode/numberformatter.h>
#include <unicode/ucurr.h>

#include <charconv>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine::CultureText {

namespace {

using icu::number::IntegerWidth;
using icu::number::LocalizedNumberFormatter;
using icu::number::NumberFormatter;
using icu::number::Precision;

std::string Utf8(const icu::UnicodeString& s) {
    std::string out;
    s.toUTF8String(out);
    return out;
}

// Exact decimal text: integers digit for digit, floating-point values the shortest text that reads
// back as the same value (so a float 0.1f formats as 0.1, not 0.100000001).
template <typename T> std::string DecimalText(T value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

struct Number {
    bool integral = false;
    double real = 0.0;   // for values that are not finite
    std::string decimal; // exact decimal text of a finite value
};

std::optional<Number> AsNumber(const FormatArg::Value& v) {
    Number n;
    if (const auto* i = std::get_if<std::int32_t>(&v)) {
        n.integral = true;
        n.decimal = DecimalText(*i);
    } else if (const auto* l = std::get_if<std::int64_t>(&v)) {
        n.integral = true;
        n.decimal = DecimalText(*l);
    } else if (const auto* u = std::get_if<std::uint64_t>(&v)) {
        n.integral = true;
        n.decimal = DecimalText(*u);
    } else if (const auto* f = std::get_if<float>(&v)) {
        n.real = *f;
        if (std::isfinite(*f))
            n.decimal = DecimalText(*f);
    } else if (const auto* d = std::get_if<double>(&v)) {
        n.real = *d;
        if (std::isfinite(*d))
            n.decimal = DecimalText(*d);
    } else {
        return std::nullopt;
    }
    return n;
}

std::optional<std::string> Run(const LocalizedNumberFormatter& f, const Number& n) {
    UErrorCode status = U_ZERO_ERROR;
    icu::number::FormattedNumber out =
        n.decimal.empty() ? f.formatDouble(n.real, status) : f.formatDecimal(n.decimal, status);
    icu::UnicodeString text = out.toString(status);
    if (U_FAILURE(status))
        return std::nullopt;
    return Utf8(text);
}

// A custom pattern of digit placeholders and separators: "00", "000", "#,##0.00".
bool IsDigitPattern(std::string_view format) {
    bool placeholder = false;
    for (char c : format) {
        if (c == '0' || c == '#')
            placeholder = true;
        else if (c != ',' && c != '.')
            return false;
    }
    return placeholder;
}

// Building a formatter costs far more than formatting (a score that counts up formats every frame),
// so each thread keeps the formatters it made, per culture and format text. A handful of entries
// ever exist (the game's few formats × one culture); lookups allocate nothing.
// How a formatter writes whole numbers when that is plain: a prefix, the ASCII digits (zero-filled
// to a width, grouped by threes with a separator), a suffix; other prefix and suffix when negative.
// Learnt from the formatter itself and kept only when it predicts ICU's text exactly for a set of
// probes, so cultures with other digits or grouping rules simply keep using ICU. A score that
// counts up then formats without ICU's per-call allocations.
struct IntegerShape {
    bool usable = false;
    std::string prefix, suffix, negativePrefix, negativeSuffix, separator;
    int width = 1;
};

struct CachedFormatter {
    std::string locale;
    std::string format;
    std::unique_ptr<icu::DecimalFormat> pattern;      // digit patterns
    std::optional<LocalizedNumberFormatter> standard; // everything else
    IntegerShape integers;
    bool valid = false;
};

// `digits`: the decimal text of a whole number, "-" first when negative.
std::string Shaped(const IntegerShape& shape, std::string_view digits) {
    const bool negative = !digits.empty() && digits[0] == '-';
    if (negative)
        digits.remove_prefix(1);
    std::string out = negative ? shape.negativePrefix : shape.prefix;
    const int fill = std::max(0, shape.width - static_cast<int>(digits.size()));
    const int total = fill + static_cast<int>(digits.size());
    for (int i = 0; i < total; ++i) {
        if (i > 0 && !shape.separator.empty() && (total - i) % 3 == 0)
            out += shape.separator;
        out += i < fill ? '0' : digits[static_cast<std::size_t>(i - fill)];
    }
    out += negative ? shape.negativeSuffix : shape.suffix;
    return out;
}

// Splits ICU's text for 1234567 (grouped or not) into prefix, separator and suffix.
bool LearnAround(const std::string& text, std::string& prefix, std::string& separator, std::string& suffix) {
    const std::size_t first = text.find('1');
    const std::size_t last = text.rfind('7');
    if (first == std::string::npos || last == std::string::npos || last < first)
        return false;
    prefix = text.substr(0, first);
    suffix = text.substr(last + 1);
    const std::string middle = text.substr(first, last + 1 - first);
    if (middle == "1234567") {
        separator.clear();
        return true;
    }
    const std::size_t two = middle.find('2'); // "1" separator "234" separator "567"
    if (two == std::string::npos || two < 2)
        return false;
    separator = middle.substr(1, two - 1);
    return middle == "1" + separator + "234" + separator + "567";
}

IntegerShape LearnIntegerShape(const LocalizedNumberFormatter& f, int width) {
    IntegerShape shape;
    const auto probe = [&f](const char* decimal) { return Run(f, Number{true, 0.0, decimal}); };
    const std::optional<std::string> positive = probe("1234567"), negative = probe("-1234567");
    std::string negativeSeparator;
    if (!positive || !negative || !LearnAround(*positive, shape.prefix, shape.separator, shape.suffix) ||
        !LearnAround(*negative, shape.negativePrefix, negativeSeparator, shape.negativeSuffix) ||
        negativeSeparator != shape.separator)
        return shape;
    shape.width = width;
    for (const char* check :
         {"0", "7", "42", "999", "1000", "12345", "-5", "-1000", "100000", "98765432109", "1000000"}) {
        const std::optional<std::string> icu = probe(check);
        if (!icu || *icu != Shaped(shape, check))
            return shape;
    }
    shape.usable = true;
    return shape;
}

constexpr std::size_t kMaxCachedFormatters = 64;

std::vector<CachedFormatter>& FormatterCache() {
    thread_local std::vector<CachedFormatter> cache;
    return cache;
}

CachedFormatter* FindFormatter(const icu::Locale& locale, std::string_view format) {
    for (CachedFormatter& f : FormatterCache())
        if (f.format == format && f.locale == locale.getName())
            return &f;
    return nullptr;
}

CachedFormatter& AddFormatter(const icu::Locale& locale, std::string_view format) {
    std::vector<CachedFormatter>& cache = FormatterCache();
    if (cache.size() >= kMaxCachedFormatters)
        cache.erase(cache.begin()); // far more formats than a game uses: drop the oldest
    CachedFormatter& added = cache.emplace_back();
    added.locale = locale.getName();
    added.format = std::string(format);
    return added;
}

std::optional<std::string> FormatPattern(const icu::Locale& locale, const Number& n,
                                         std::string_view format) {
    CachedFormatter* cached = FindFormatter(locale, format);
    if (!cached) {
        cached = &AddFormatter(locale, format);
        UErrorCode status = U_ZERO_ERROR;
        auto pattern = std::make_unique<icu::DecimalFormat>(
            icu::UnicodeString::fromUTF8(format), new icu::DecimalFormatSymbols(locale, status), status);
        if (U_SUCCESS(status)) {
            pattern->setRoundingMode(icu::DecimalFormat::kRoundHalfUp);
            cached->pattern = std::move(pattern);
            cached->valid = true;
        }
    }
    if (!cached->valid)
        return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString text;
    if (n.decimal.empty())
        cached->pattern->format(n.real, text);
    else
        cached->pattern->format(icu::StringPiece(n.decimal), text, nullptr, status);
    if (U_FAILURE(status))
        return std::nullopt;
    return Utf8(text);
}

// The currency of the culture's country; a culture that names only a language ("de") uses the
// country it most likely means (Germany). None at all: the generic currency sign.
std::u16string CurrencyOf(const icu::Locale& locale) {
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale likely = locale;
    if (*locale.getCountry() == '\0')
        likely.addLikelySubtags(status);
    status = U_ZERO_ERROR;
    char16_t code[4] = {};
    const int32_t length = ucurr_forLocale(likely.getName(), code, 4, &status);
    if (U_FAILURE(status) || length != 3)
        return u"XXX";
    return std::u16string(code, 3);
}

} // namespace

namespace {

// The formatter for a standard format ("N0", "C", "D2", "" ...); nullopt when the format is not one
// we know.
std::optional<LocalizedNumberFormatter> BuildStandard(const icu::Locale& locale, std::string_view format) {
    const LocalizedNumberFormatter base = NumberFormatter::withLocale(locale).roundingMode(UNUM_ROUND_HALFUP);
    if (format.empty())
        return base.grouping(UNUM_GROUPING_OFF).precision(Precision::unlimited());

    // A standard format: one letter and an optional count of 0 to 99.
    const char letter = static_cast<char>(format[0] & ~0x20); // upper case
    const std::string_view digitsText = format.substr(1);
    int digits = -1;
    if (!digitsText.empty()) {
        if (digitsText.size() > 2 || digitsText[0] < '0' || digitsText[0] > '9')
            return std::nullopt;
        int parsed = 0;
        const auto [end, ec] =
            std::from_chars(digitsText.data(), digitsText.data() + digitsText.size(), parsed);
        if (ec != std::errc() || end != digitsText.data() + digitsText.size())
            return std::nullopt;
        digits = parsed;
    }
    switch (letter) {
    case 'N':
        return base.grouping(UNUM_GROUPING_ON_ALIGNED)
            .precision(Precision::fixedFraction(digits < 0 ? 2 : digits));
    case 'F':
        return base.grouping(UNUM_GROUPING_OFF).precision(Precision::fixedFraction(digits < 0 ? 2 : digits));
    case 'D':
        return base.grouping(UNUM_GROUPING_OFF)
            .integerWidth(IntegerWidth::zeroFillTo(digits < 0 ? 1 : digits));
    case 'C': {
        const std::u16string code = CurrencyOf(locale);
        UErrorCode status = U_ZERO_ERROR;
        icu::CurrencyUnit currency(code.c_str(), status);
        if (U_FAILURE(status))
            return std::nullopt;
        const LocalizedNumberFormatter money = base.grouping(UNUM_GROUPING_ON_ALIGNED).unit(currency);
        if (digits < 0)
            return money.precision(Precision::currency(UCURR_USAGE_STANDARD));
        return money.precision(Precision::fixedFraction(digits));
    }
    default:
        return std::nullopt;
    }
}

} // namespace

std::optional<std::string> FormatNumber(const icu::Locale& locale, const FormatArg::Value& value,
                                        std::string_view format) {
    const std::optional<Number> n = AsNumber(value);
    if (!n)
        return std::nullopt;
    if (!format.empty() && IsDigitPattern(format))
        return FormatPattern(locale, *n, format);
    if (!n->integral && !format.empty() && (format[0] & ~0x20) == 'D')
        return std::nullopt; // D is for whole numbers only
    CachedFormatter* cached = FindFormatter(locale, format);
    if (!cached) {
        cached = &AddFormatter(locale, format);
        cached->standard = BuildStandard(locale, format);
        cached->valid = cached->standard.has_value();
        const char letter = format.empty() ? '\0' : static_cast<char>(format[0] & ~0x20);
        if (cached->valid && letter != 'C') { // currency text depends on more than digits
            int width = 1;
            if (letter == 'D' && format.size() > 1)
                std::from_chars(format.data() + 1, format.data() + format.size(), width);
            cached->integers = LearnIntegerShape(*cached->standard, std::max(width, 1));
        }
    }
    if (!cached->valid)
        return std::nullopt;
    if (n->integral && cached->integers.usable)
        return Shaped(cached->integers, n->decimal);
    return Run(*cached->standard, *n);
}

} // namespace Engine::CultureText
