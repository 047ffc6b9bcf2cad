#pragma once
// The ICU locale of the current culture, for the culture module's own files.

#include <unicode/uversion.h>

U_NAMESPACE_BEGIN
class Locale;
U_NAMESPACE_END

namespace Engine::CultureText {

const icu::Locale& CurrentLocale();

} // namespace Engine::CultureText
