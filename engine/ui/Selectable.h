#pragma once
// Base of the controls the player can press and navigate to (Button, Toggle). The event system drives
// it: pointer over, press, release, click, submit, and selection. Its state (normal, highlighted,
// pressed, selected, disabled) tints the target graphic, fading over the colour block's duration in
// unscaled time, so controls still respond while the game is paused (time scale 0).
// The "OnSelect" / "OnDeselect" notifications sent to its object call the OnSelect / OnDeselect
// virtuals; a subclass that overrides OnNotification must call this one.

#include "engine/core/Component.h"
#include "engine/core/Types.h"
#include "engine/ui/Graphic.h"

#include <string_view>
#include <vector>

namespace Engine::UI {

class EventSystem;

struct ColorBlock {
    Rgba normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    Rgba highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Rgba pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Rgba selectedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Rgba disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f; // seconds of unscaled time
};

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

class Selectable : public Component {
public:
    // Sent to an object when it becomes (or stops being) the current selection, without a value.
    static constexpr std::string_view kSelectNotification = "OnSelect";
    static constexpr std::string_view kDeselectNotification = "OnDeselect";

    // The own flag.
    bool Interactable() const { return m_interactable; }
    void SetInteractable(bool on) { m_interactable = on; }
    // The own flag, and active, enabled, and every canvas group above interactable.
    bool IsInteractable() const;

    const ColorBlock& Colors() const { return m_colors; }
    void SetColors(const ColorBlock& colors) { m_colors = colors; }
    // The graphic tinted by the state; defaults to the first graphic on the same object.
    Graphic* TargetGraphic() const { return m_targetGraphic.Get(); }
    void SetTargetGraphic(Graphic* graphic) { m_targetGraphic = graphic; }

    SelectionState CurrentState() const;
    bool IsPressed() const { return m_pressed; }
    bool IsPointerOver() const { return m_pointerOver; }
    bool IsSelected() const;
    // Makes this the event system's current selection.
    void Select();

    // Called by the event system.
    virtual void OnClick() {}  // pointer pressed and released over this control
    virtual void OnSubmit() {} // Return, Space or "Submit" while selected
    virtual void OnSelect() {}
    virtual void OnDeselect() {}

    // The enabled selectables of every runtime, in the order they were enabled.
    static const std::vector<Selectable*>& AllSelectables();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnNotification(std::string_view name, const std::any& value) override;

private:
    friend class EventSystem;
    Rgba StateColor(SelectionState state) const;
    void ApplyTint(bool instant);

    bool m_interactable = true;
    ColorBlock m_colors;
    Handle<Graphic> m_targetGraphic;
    bool m_pressed = false;
    bool m_pointerOver = false;

    // Tint fade in progress.
    Rgba m_fadeFrom = Engine::Colors::White;
    Rgba m_fadeTo = Engine::Colors::White;
    float m_fadeTime = 0.0f;
    bool m_fadeStarted = false;
};

} // namespace Engine::UI
