#pragma once
// One stored preference: an int32, a float32 or a string. The alternative held is the key's type.

#include <cstdint>
#include <string>
#include <variant>

namespace Engine {

using PrefsValue = std::variant<std::int32_t, float, std::string>;

} // namespace Engine
