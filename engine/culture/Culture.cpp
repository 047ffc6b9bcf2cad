/*
 * Keeps one current culture for the process and expands composite formats in it. The culture is
 * resolved from the environment on first use and replaced as a whole by SetCurrent; CurrentLocale
 * hands its locale to the other culture code. FormatListInto scans the format once, passes the
 * inside of a brace pair to ParseItem, lets FormatValue choose the text by the argument's type,
 * then pads it. An item that fails at one of these steps is copied to the output as written.
 */
#include "engine/culture/Culture.h"

#include "engine/core/Log.h"
#include "engine/culture/CurrentLocale.h"
#include "engine/culture/NumberText.h"

#include <unicode/locid.h>

#include <charconv>
#include <cstdlib>

namespace Engine {

namespace {

struct CurrentCulture {
    std::string tag;
    icu::Locale locale;
};

// "de_DE.UTF-8@euro" or "de-DE" to a canonical tag; "C", "POSIX" and "" are en-US.
std::optional<std::pair<std::string, icu::Locale>> Resolve(std::string_view name) {
    // Cutting at the first '.' or '@' comes before the name tests, so "C.UTF-8" becomes "C" and
    // ends as en-US.
    name = name.substr(0, name.find_first_of(".@"));
    std::string tag = name.empty() || name == "C" || name == "POSIX" ? "en-US" : std::string(name);
    for (char& c : tag)
        if (c == '_')
            c = '-';
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale locale = icu::Locale::forLanguageTag(tag, status);
    // A tag can parse without error and still yield no language, so an empty language is tested as
    // well.
    if (U_FAILURE(status) || locale.isBogus() || *locale.getLanguage() == '\0')
        return std::nullopt;
    std::string canonical = locale.toLanguageTag<std::string>(status);
    if (U_FAILURE(status))
        return std::nullopt;
    return std::pair{std::move(canonical), std::move(locale)};
}

// Built on the first call. FromEnvironment must stay free of State(), because re-entering this
// static's initializer is undefined behaviour.
CurrentCulture& State() {
    static CurrentCulture current = [] {
        auto resolved = Resolve(Culture::FromEnvironment());
        if (!resolved)
            resolved = Resolve("en-US");
        return CurrentCulture{resolved->first, resolved->second};
    }();
    return current;
}

std::string_view EnvironmentName() {
    for (const char* variable : {"LC_ALL", "LANG"}) {
        // An empty variable counts as unset: LC_ALL="" lets LANG decide.
        const char* value = std::getenv(variable);
        if (value && *value)
            return value;
    }
    return "";
}

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so "€5", four bytes, has a
// length of 2.
std::size_t CodePoints(std::string_view utf8) {
    std::size_t n = 0;
    for (char c : utf8)
        n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

// One parsed "{index[,alignment][:format]}".
struct Item {
    std::size_t index = 0;
    int alignment = 0;
    std::string_view format;
};

// Consumes a leading integer from text; on failure, overflow included, text is left as it was.
// from_chars takes a '-' but no '+'.
bool ParseNumber(std::string_view& text, int& value) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end == text.data())
        return false;
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    return true;
}

void SkipSpaces(std::string_view& text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
}

std::optional<Item> ParseItem(std::string_view body) {
    Item item;
    // Without this test ParseNumber would accept a signed index such as "-1".
    if (body.empty() || body.front() < '0' || body.front() > '9')
        return std::nullopt;
    int index = 0;
    if (!ParseNumber(body, index) || index > 999999)
        return std::nullopt;
    item.index = static_cast<std::size_t>(index);
    SkipSpaces(body);
    // The alignment is looked for before the ':' so that commas in a pattern stay there:
    // "0,-8:#,##0" gives index 0, alignment -8 and format "#,##0".
    if (!body.empty() && body.front() == ',') {
        body.remove_prefix(1);
        SkipSpaces(body);
        // Wide enough for any layout, small enough that a typo cannot exhaust memory.
        if (!ParseNumber(body, item.alignment) || item.alignment < -10000 || item.alignment > 10000)
            return std::nullopt;
        SkipSpaces(body);
    }
    if (!body.empty() && body.front() == ':') {
        item.format = body.substr(1);
        body = {};
    }
    if (!body.empty())
        return std::nullopt;
    return item;
}

std::optional<std::string> FormatValue(const FormatArg::Value& value, std::string_view format) {
    if (const auto* b = std::get_if<bool>(&value))
        return *b ? "True" : "False";
    if (const auto* s = std::get_if<std::string>(&value))
        return *s;
    if (const auto* d = std::get_if<DateTime>(&value)) {
        // An invalid date is refused here because FormatDateTime would return an empty text, and
        // the item would vanish without a warning.
        if ((!format.empty() && format != "G") || !d->IsValid())
            return std::nullopt;
        return Culture::FormatDateTime(*d);
    }
    return CultureText::FormatNumber(State().locale, value, format);
}

} // namespace

const icu::Locale& CultureText::CurrentLocale() {
    return State().locale;
}

const std::string& Culture::Current() {
    return State().tag;
}

bool Culture::SetCurrent(std::string_view name) {
    // Resolved before State() is touched, so a bad name leaves the culture intact and name may be
    // a view of Current().
    auto resolved = Resolve(name);
    if (!resolved) {
        Log::Warning("Culture: '" + std::string(name) + "' names no culture; keeping " + State().tag);
        return false;
    }
    State() = {std::move(resolved->first), std::move(resolved->second)};
    return true;
}

std::string Culture::FromEnvironment() {
    const std::string_view name = EnvironmentName();
    if (auto resolved = Resolve(name))
        return resolved->first;
    Log::Warning("Culture: the environment names the unknown culture '" + std::string(name) +
                 "'; using en-US");
    return "en-US";
}

void Culture::UseEnvironment() {
    SetCurrent(FromEnvironment());
}

std::string Culture::FormatList(std::string_view format, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(format.size() + 16);
    FormatListInto(out, format, args);
    return out;
}

void Culture::FormatListInto(std::string& out, std::string_view format, std::span<const FormatArg> args) {
    // format must not view out, whose contents end here.
    out.clear();
    std::string problem; // the first one, reported once
    auto fault = [&](std::string what) {
        if (problem.empty())
            problem = std::move(what);
    };
    std::size_t i = 0;
    while (i < format.size()) {
        const char c = format[i];
        if (c == '}') {
            if (i + 1 < format.size() && format[i + 1] == '}') {
                out += '}';
                i += 2;
                continue;
            }
            fault("unmatched '}' at position " + std::to_string(i));
            out += '}';
            ++i;
            continue;
        }
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        // "{{{0}}}" with 5 gives "{5}": the doubled braces are taken in pairs from the left and
        // the item between them is expanded.
        if (i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        const std::size_t close = format.find('}', i + 1);
        if (close == std::string_view::npos) {
            fault("unclosed '{' at position " + std::to_string(i));
            out.append(format.substr(i));
            break;
        }
        const std::string_view raw = format.substr(i, close + 1 - i);
        // Moved past the item before it is judged, so the continues below resume after it rather
        // than read it again.
        i = close + 1;
        const std::optional<Item> item = ParseItem(raw.substr(1, raw.size() - 2));
        if (!item) {
            fault("malformed item " + std::string(raw));
            out.append(raw);
            continue;
        }
        if (item->index >= args.size()) {
            fault("item " + std::string(raw) + " has no argument (" + std::to_string(args.size()) +
                  " given)");
            out.append(raw);
            continue;
        }
        const std::optional<std::string> text = FormatValue(args[item->index].Get(), item->format);
        if (!text) {
            fault("format '" + std::string(item->format) + "' does not apply to argument " +
                  std::to_string(item->index) + " in " + std::string(raw));
            out.append(raw);
            continue;
        }
        const std::size_t width =
            static_cast<std::size_t>(item->alignment < 0 ? -item->alignment : item->alignment);
        const std::size_t length = CodePoints(*text);
        // The test keeps the unsigned subtraction from wrapping when the text is wider than the
        // field; such text is not cut. For 42, "{0,5}" puts three spaces before and "{0,-5}" three
        // after.
        const std::size_t pad = width > length ? width - length : 0;
        if (item->alignment > 0)
            out.append(pad, ' ');
        out += *text;
        if (item->alignment < 0)
            out.append(pad, ' ');
    }
    if (!problem.empty())
        Log::Warning("Culture.Format: " + problem + " in \"" + std::string(format) + "\"");
}

} // namespace Engine
