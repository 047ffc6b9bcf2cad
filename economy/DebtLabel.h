#pragma once
// DebtLabel: a text that shows the bank's total debt when it is enabled, or when a scene-bound
// signal calls OnDebtUpdate. It subscribes to nothing.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/culture/CachedFormat.h"
#include "engine/ui/Text.h"

#include <string>

namespace Tolvane {

class DebtLabel : public Engine::Component {
public:
    std::string format = "Debt {0:C0}";

    void OnDebtUpdate(int value);

    void Awake() override;
    void OnEnable() override;

private:
    Engine::Handle<Engine::UI::Text> m_text;
    Engine::CachedFormat m_format;
    std::string m_buffer;
};

} // namespace Tolvane
