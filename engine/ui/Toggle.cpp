/*
 * Implements an on/off control and the group that keeps at most one of its members on. Value
 * changes pass through Set, which updates the value and graphic, then has the group switch the
 * others off, and only then tells listeners. Toggles belong to the group's list only while
 * enabled.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"

#include <algorithm>

namespace Engine::UI {

void Toggle::SetIsOn(bool on) {
    Set(on, true);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    Set(on, false);
}

// If A is on and B is set on, A announces false before B announces true. A silent change of B
// still lets A announce, since the group uses SetIsOn. Switching off does not call the group, so
// this cannot loop.
void Toggle::Set(bool on, bool notify) {
    if (on == m_isOn)
        return;
    m_isOn = on;
    ShowGraphic();
    if (on)
        if (ToggleGroup* g = m_group.Get(); g && IsActiveAndEnabled())
            g->TurnedOn(*this);
    if (notify)
        onValueChanged.Invoke(m_isOn);
}

// Only clicks and submits meet the group's rule; SetIsOn(false) can still leave a group with none
// on.
void Toggle::Flip() {
    if (!IsInteractable())
        return;
    if (m_isOn)
        if (ToggleGroup* g = m_group.Get(); g && !g->AllowSwitchOff())
            return; // the group needs one on
    SetIsOn(!m_isOn);
}

void Toggle::SetGraphic(Graphic* graphic) {
    m_graphic = graphic;
    ShowGraphic();
}

void Toggle::ShowGraphic() {
    if (Graphic* g = m_graphic.Get())
        g->SetEnabled(m_isOn);
}

ToggleGroup* Toggle::Group() const {
    return m_group.Get();
}

// A disabled toggle just stores the group and registers in OnEnable.
void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = m_group.Get(); old && IsActiveAndEnabled())
        old->Unregister(*this);
    m_group = group;
    if (group && IsActiveAndEnabled()) {
        group->Register(*this);
        if (m_isOn)
            group->TurnedOn(*this);
    }
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowGraphic();
    if (ToggleGroup* g = m_group.Get()) {
        g->Register(*this);
        // A toggle may have been turned on while disabled, when the group was not told, so the
        // conflict is settled here in favour of the one being enabled.
        if (m_isOn)
            g->TurnedOn(*this);
    }
}

void Toggle::OnDisable() {
    if (ToggleGroup* g = m_group.Get())
        g->Unregister(*this);
    Selectable::OnDisable();
}

void ToggleGroup::Register(Toggle& t) {
    for (const auto& h : m_toggles)
        if (h.Get() == &t)
            return;
    m_toggles.emplace_back(&t);
}

void ToggleGroup::Unregister(Toggle& t) {
    // Handles whose toggle is gone are dropped in the same pass.
    std::erase_if(m_toggles, [&](const Handle<Toggle>& h) { return !h || h.Get() == &t; });
}

void ToggleGroup::TurnedOn(Toggle& on) {
    // Copy: a listener of an announced change may register or leave.
    const std::vector<Handle<Toggle>> toggles = m_toggles;
    for (const auto& h : toggles)
        if (Toggle* t = h.Get(); t && t != &on)
            t->SetIsOn(false);
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(m_toggles.begin(), m_toggles.end(),
                       [](const Handle<Toggle>& h) { return h && h->IsOn(); });
}

// Ignores AllowSwitchOff; toggles already off announce nothing.
void ToggleGroup::SetAllTogglesOff() {
    const std::vector<Handle<Toggle>> toggles = m_toggles;
    for (const auto& h : toggles)
        if (Toggle* t = h.Get())
            t->SetIsOn(false);
}

} // namespace Engine::UI
