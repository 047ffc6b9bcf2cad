#pragma once
// Routes the pointer and the keyboard / gamepad to the UI (a Subsystem; its Input step runs at Order 0,
// after the platform input and before pointer events on world colliders).
// Pointer: a press goes to the topmost raycast-target graphic under the pointer (the one drawn last)
// whose canvas groups block raycasts; a press on any UI element captures the pointer for the UI
// (Input::SetPointerCapturedByUI) so world colliders do not see it. The nearest selectable at or
// above the graphic is pressed and selected; releasing over the same selectable clicks it. A drag past
// DragThreshold() over a scroll view scrolls it instead (and cancels the click); the wheel scrolls the
// view under the pointer. A press on nothing selectable clears the selection.
// Keyboard and gamepad: arrows or the "Horizontal" / "Vertical" axes move the selection to the nearest
// interactable selectable in that direction (held axes repeat after RepeatDelay(), then every
// RepeatRate(), in unscaled time); with nothing selected they select the topmost interactable one
// (the leftmost of those level with it). Return, Space, keypad Enter or gamepad A (the "Submit"
// button) submits the selected control.
// Register it with Runtime::AddSubsystem; it must outlive that registration.
// The selection reads null once the selected object is destroyed or deactivated.
// Modal scopes (see ModalScope.h): while one is open, the pointer, navigation and submit reach only the
// controls below the topmost one; a press anywhere else hits nothing and is still kept from the world.

#include "engine/core/CurrentInstance.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Subsystem.h"
#include "engine/core/Types.h"

#include <vector>

namespace Engine {
class Runtime;
}

namespace Engine::UI {

class Canvas;
class Graphic;
class Selectable;
class ScrollRect;

class EventSystem : public Subsystem {
public:
    EventSystem();
    ~EventSystem() override;
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    // The latest constructed event system that is still alive, or null.
    static EventSystem* Current();

    int Order() const override { return 0; }
    void Input() override;
    void SceneUnloading() override;

    // The selected object, or null (also once it was destroyed or deactivated).
    SceneObject* CurrentSelectedGameObject() const;
    // Selects `obj` (null clears): "OnDeselect" goes to the previous object, "OnSelect" to the new one.
    void SetSelectedGameObject(SceneObject* obj);
    // Drops every reference to `obj` (selection, press, hover) without notifications.
    void Forget(const SceneObject& obj);

    // The topmost raycast-target graphic under a pointer position (screen pixels from the lower-left),
    // or null.
    Graphic* Raycast(Vec2 pointer) const;
    // Whether the pointer was over a UI element (or a debug GUI button) in the last Input step.
    bool IsPointerOverUI() const { return m_pointerOverUI; }

    float DragThreshold() const { return m_dragThreshold; }
    void SetDragThreshold(float pixels) { m_dragThreshold = pixels; }
    float RepeatDelay() const { return m_repeatDelay; }
    void SetRepeatDelay(float seconds) { m_repeatDelay = seconds; }
    float RepeatRate() const { return m_repeatRate; }
    void SetRepeatRate(float seconds) { m_repeatRate = seconds; }
    bool NavigationEnabled() const { return m_navigationEnabled; }
    void SetNavigationEnabled(bool on) { m_navigationEnabled = on; }

    // The topmost open modal scope's object, or null. Opening one drops a selection outside it.
    SceneObject* ModalRoot() const;
    void PushModal(SceneObject* root);
    void RemoveModal(const SceneObject* root);
    // Whether `obj` may take input now: always without a modal scope, else when it is below the root.
    bool InModalScope(const SceneObject* obj) const;

    // Moves the selection one step in a direction (x right, y up), as an arrow key does.
    void Navigate(Vec2 direction);
    // Submits the selected control, as Return does.
    void Submit();

private:
    void HandlePointer();
    void HandleNavigation();
    void SetHovered(Selectable* s);
    void ReleasePress();

    Handle<SceneObject> m_selected;
    bool m_selecting = false;
    std::vector<Handle<SceneObject>> m_modals; // in opening order
    Handle<SceneObject> m_beforeModal;         // the selection when the first scope opened
    Handle<SceneObject> m_previousSelected;    // the selection before the last change

    Handle<Selectable> m_hovered;
    Handle<Selectable> m_pressed;
    Handle<ScrollRect> m_dragTarget;
    bool m_dragging = false;
    Vec2 m_pressPosition{0.0f};
    Vec2 m_lastDragPosition{0.0f};
    bool m_pointerOverUI = false;

    Vec2 m_navDirection{0.0f};
    double m_nextRepeat = 0.0;

    float m_dragThreshold = 10.0f;
    float m_repeatDelay = 0.5f;
    float m_repeatRate = 0.1f;
    bool m_navigationEnabled = true;

    mutable std::vector<Canvas*> m_canvases; // the raycast's, refilled on every raycast

    ScopedCurrent<EventSystem> m_current;
};

} // namespace Engine::UI
