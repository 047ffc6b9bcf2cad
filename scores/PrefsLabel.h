#pragma once
// PrefsLabel: shows a raw stored string once, when enabled; later changes are not followed (Show
// reads it again, for a screen that knows it changed).

#include "engine/core/Component.h"

#include <string>

namespace Tolvane {

class PrefsLabel : public Engine::Component {
public:
    std::string key;
    std::string defaultValue; // shown when the key is absent

    void OnEnable() override;
    void Show();
};

} // namespace Tolvane
