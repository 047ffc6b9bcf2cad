#pragma once
// Option: one choice of an OptionBox, answered back to the caller by its id.

#include <string>
#include <utility>

namespace Tolvane {

struct Option {
    Option(std::string id_, std::string text, bool enabled_)
        : id(std::move(id_)), displayText(std::move(text)), enabled(enabled_) {}

    std::string id;
    std::string displayText;
    bool enabled = true; // a disabled choice is shown but cannot be pressed
};

} // namespace Tolvane
