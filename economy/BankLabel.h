#pragma once
// BankLabel: a text that shows one account's balance and, when the bank announces a new balance
// for it, counts from the last value it showed to the new one over one second of physics steps
// (playing audioClip as it starts). A change that arrives while counting restarts from the value
// reached. The format is prepared once per culture, so counting allocates nothing per step.
// Add the Text before this component: it is looked up when the label is created.

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/culture/CachedFormat.h"
#include "engine/ui/Text.h"

#include <optional>
#include <string>

namespace Tolvane {

class BankManager;

class BankLabel : public Engine::Component {
public:
    std::string accountName = "bank";
    std::string format = "{0:C0}";
    Engine::AudioClipPtr audioClip; // optional

    // The bank's listener.
    void OnBankUpdate(const std::string& accName, int value);

    // The last value the count showed (0 for a new label).
    int Value() const { return _value; }
    bool Counting() const { return m_routine.has_value(); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Routine updateLabel(int start, int end, float duration);
    void Show(int value);

    Engine::Handle<Engine::UI::Text> m_text;
    Engine::Handle<BankManager> m_subscribed;
    std::optional<Engine::RoutineId> m_routine;
    Engine::CachedFormat m_format;
    std::string m_buffer;
    int _value = 0;
};

} // namespace Tolvane
