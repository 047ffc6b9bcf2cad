#pragma once
// An on/off control: a click or submit flips isOn and announces it through onValueChanged; its graphic
// (a check mark) is enabled exactly while it is on. In a ToggleGroup at most one toggle is on, and the
// one that is on cannot be clicked off unless the group allows switching off.

#include "engine/core/Signal.h"
#include "engine/ui/Selectable.h"

#include <vector>

namespace Engine::UI {

class ToggleGroup;

class Toggle : public Selectable {
public:
    Signal<bool> onValueChanged;

    bool IsOn() const { return m_isOn; }
    // Changes the value; onValueChanged fires only when it actually changes.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    Graphic* GetGraphic() const { return m_graphic.Get(); }
    void SetGraphic(Graphic* graphic);
    ToggleGroup* Group() const;
    void SetGroup(ToggleGroup* group);

    void OnClick() override { Flip(); }
    void OnSubmit() override { Flip(); }
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class ToggleGroup;
    void Flip();
    void Set(bool on, bool notify);
    void ShowGraphic();

    bool m_isOn = false;
    Handle<Graphic> m_graphic;
    Handle<ToggleGroup> m_group;
};

class ToggleGroup : public Component {
public:
    bool AllowSwitchOff() const { return m_allowSwitchOff; }
    void SetAllowSwitchOff(bool on) { m_allowSwitchOff = on; }
    bool AnyTogglesOn() const;
    void SetAllTogglesOff();

private:
    friend class Toggle;
    void Register(Toggle& t);
    void Unregister(Toggle& t);
    void TurnedOn(Toggle& t);

    bool m_allowSwitchOff = false;
    std::vector<Handle<Toggle>> m_toggles;
};

} // namespace Engine::UI
