#pragma once
// PrefsLabel: shows a raw stored string once, when enabled; later changes are not followed.

#include "engine/core/Component.h"

#include <string>

namespace Tolvane {

class PrefsLabel : public Engine::Component {
public:
    std::string key;
    std::string defaultValue; // shown when the key is absent

    void OnEnable() override;
};

} // namespace Tolvane
