#pragma once
// ItemProperty: one free-form named value of a virtual item, kept as text.

#include <string>

namespace Tolvane {

struct ItemProperty {
    std::string name;
    std::string value;

    // `value` read as a number in the current culture's format; defaultValue when it is not one.
    float GetFloat(float defaultValue) const;
};

} // namespace Tolvane
