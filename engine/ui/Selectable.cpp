/*
 * Works out what state a control is in and fades the matching colour onto its target graphic.
 * Update runs the tint step, which derives the state afresh from the flags, the canvas groups and
 * the event system's selection, so no setter has to announce a change. Enabling adds the control
 * to a shared list and disabling removes it.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

#include <algorithm>

namespace Engine::UI {

namespace {
// The list holds raw pointers, so a control must pass through OnDisable before it is destroyed.
std::vector<Selectable*>& Registry() {
    static std::vector<Selectable*> all;
    return all;
}
} // namespace

const std::vector<Selectable*>& Selectable::AllSelectables() {
    return Registry();
}

bool Selectable::IsInteractable() const {
    return m_interactable && IsActiveAndEnabled() && CanvasGroup::Resolve(*GetSceneObject()).interactable;
}

bool Selectable::IsSelected() const {
    const EventSystem* es = EventSystem::Current();
    return es && es->CurrentSelectedGameObject() == GetSceneObject();
}

void Selectable::Select() {
    if (EventSystem* es = EventSystem::Current())
        es->SetSelectedGameObject(GetSceneObject());
}

// The first match wins, so a control that is selected, hovered and pressed shows Pressed, and one
// that cannot be used shows Disabled whatever its flags say.
SelectionState Selectable::CurrentState() const {
    if (!IsInteractable())
        return SelectionState::Disabled;
    if (m_pressed)
        return SelectionState::Pressed;
    if (IsSelected())
        return SelectionState::Selected;
    if (m_pointerOver)
        return SelectionState::Highlighted;
    return SelectionState::Normal;
}

Rgba Selectable::StateColor(SelectionState state) const {
    Rgba c = m_colors.normalColor;
    switch (state) {
    case SelectionState::Normal:
        c = m_colors.normalColor;
        break;
    case SelectionState::Highlighted:
        c = m_colors.highlightedColor;
        break;
    case SelectionState::Pressed:
        c = m_colors.pressedColor;
        break;
    case SelectionState::Selected:
        c = m_colors.selectedColor;
        break;
    case SelectionState::Disabled:
        c = m_colors.disabledColor;
        break;
    }
    // The multiplier scales alpha too: with a multiplier of 2, a disabled colour of 0.78 and alpha
    // 0.5 becomes fully opaque white.
    return glm::clamp(c * m_colors.colorMultiplier, 0.0f, 1.0f);
}

void Selectable::ApplyTint(bool instant) {
    Graphic* g = m_targetGraphic.Get();
    if (!g)
        return;
    const Rgba target = StateColor(CurrentState());
    if (instant || m_colors.fadeDuration <= 0.0f) {
        g->SetTintColor(target);
        m_fadeTo = target;
        m_fadeStarted = false;
        return;
    }
    // A new target restarts the fade from the tint now on the graphic, so a change halfway through
    // does not jump. Time is added in the same call: with a 0.1 s fade and a 0.025 s frame, the
    // first step already covers a quarter.
    if (target != m_fadeTo || !m_fadeStarted) {
        m_fadeFrom = g->TintColor();
        m_fadeTo = target;
        m_fadeTime = 0.0f;
        m_fadeStarted = true;
    }
    m_fadeTime += Time::UnscaledDeltaTime();
    g->SetTintColor(LerpV(m_fadeFrom, m_fadeTo, m_fadeTime / m_colors.fadeDuration));
}

void Selectable::Awake() {
    if (!m_targetGraphic)
        m_targetGraphic = GetSceneObject()->GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    Registry().push_back(this);
    // Instant, so the control appears in its state's colour instead of fading from an old tint.
    ApplyTint(true);
}

void Selectable::OnDisable() {
    std::erase(Registry(), this);
    // Left set, these flags would bring the control back looking pressed or highlighted.
    m_pressed = false;
    m_pointerOver = false;
    if (EventSystem* es = EventSystem::Current())
        es->Forget(*GetSceneObject());
    // A control that is switched off shows its resting look when it comes back.
    if (Graphic* g = m_targetGraphic.Get())
        g->SetTintColor(StateColor(SelectionState::Normal));
    m_fadeStarted = false;
}

void Selectable::Update() {
    ApplyTint(false);
}

void Selectable::OnNotification(std::string_view name, const std::any& /*value*/) {
    if (name == kSelectNotification)
        OnSelect();
    else if (name == kDeselectNotification)
        OnDeselect();
}

} // namespace Engine::UI
