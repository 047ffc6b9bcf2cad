/*
 * Turns each frame's pointer and navigation input into hover, press, selection, click, scroll and
 * submit calls on UI components. Input settles the layout, then handles the pointer, which
 * raycasts through the canvases and climbs from the hit graphic to the component that takes the
 * event, then handles navigation. Objects are remembered through handles that are looked up again
 * at each use, since handlers may destroy them. The stack of modal scopes filters pointer hits,
 * navigation targets and submits, and closing the last scope can give the earlier selection back.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasTraversal.h"
#include "engine/ui/GUI.h"
#include "engine/ui/InputAdapter.h"
#include "engine/ui/Selectable.h"

#include <cmath>

namespace Engine::UI {

namespace {

// Tests one canvas. A later hit replaces an earlier one, and since the walk follows drawing order,
// the graphic left at the end is the one on top.
struct RaycastVisitor {
    Vec2 point;
    Graphic* hit = nullptr;
    void OnGraphic(Graphic& g, const Rect& rect, const Detail::NodeState& s) {
        if (!g.RaycastTarget() || !s.group.blocksRaycasts)
            return;
        if (s.clipped && !s.clip.Contains(point))
            return;
        // A branch scaled to zero has no inverse map, so the point can't be brought into its local
        // space.
        if (!s.toCanvas.Invertible())
            return;
        if (g.HitTest(rect, s.toCanvas.InverseApply(point)))
            hit = &g;
    }
    void BeginClip(const Rect&) {}
    void EndClip() {}
};

// The nearest enabled component of type T on the graphic's object or above it.
template <typename T> T* HandlerFor(const Graphic* g) {
    if (!g)
        return nullptr;
    for (const SceneObject* o = g->GetSceneObject(); o; o = o->Parent())
        for (const auto& c : o->Components())
            if (auto* t = dynamic_cast<T*>(c.get()); t && !t->IsDestroyed() && t->IsActiveAndEnabled())
                return t;
    return nullptr;
}

// An object counts as below itself, and a null object is below nothing.
bool Below(const SceneObject* obj, const SceneObject* root) {
    for (const SceneObject* o = obj; o; o = o->Parent())
        if (o == root)
            return true;
    return false;
}

// Centre of a selectable in screen pixels from the lower-left corner.
Vec2 ScreenCenter(Selectable& s) {
    // CanvasRect is in canvas units, so the scale brings centres on differently scaled canvases
    // into the same pixel space.
    RectTransform& r = RectTransform::Of(*s.GetSceneObject());
    const Canvas* canvas = r.GetCanvas();
    return r.CanvasRect().Center() * (canvas ? canvas->ScaleFactor() : 1.0f);
}

} // namespace

EventSystem::EventSystem() : m_current(this) {}

EventSystem::~EventSystem() = default;

EventSystem* EventSystem::Current() {
    return CurrentInstance<EventSystem>::Get();
}

SceneObject* EventSystem::CurrentSelectedGameObject() const {
    SceneObject* o = m_selected.Get();
    return o && o->ActiveInHierarchy() ? o : nullptr;
}

void EventSystem::SetSelectedGameObject(SceneObject* obj) {
    // The notifications below run handlers synchronously, and a nested change would send its own
    // notifications in the middle of this one.
    if (m_selecting) {
        Log::Warning("EventSystem: a selection handler tried to change the selection; ignored");
        return;
    }
    SceneObject* old = m_selected.Get();
    if (old == obj)
        return;
    m_selecting = true;
    // Both handles change before the notifications go out, so a handler that asks for the
    // selection already gets the new object. The previous one is kept for PushModal.
    m_previousSelected = m_selected;
    m_selected = obj;
    // An object that was deactivated while selected gets no deselect notification.
    if (old && old->ActiveInHierarchy())
        old->SendNotification(Selectable::kDeselectNotification, {});
    if (obj)
        obj->SendNotification(Selectable::kSelectNotification, {});
    m_selecting = false;
}

void EventSystem::Forget(const SceneObject& obj) {
    if (m_selected.Get() == &obj)
        m_selected.Reset();
    for (Handle<Selectable>* h : {&m_hovered, &m_pressed})
        if (Selectable* s = h->Get(); s && s->GetSceneObject() == &obj)
            h->Reset();
}

SceneObject* EventSystem::ModalRoot() const {
    // Searches from the newest scope down and skips destroyed or inactive roots, so hiding a panel
    // suspends its scope without removing it.
    for (auto it = m_modals.rbegin(); it != m_modals.rend(); ++it)
        if (SceneObject* o = it->Get(); o && o->ActiveInHierarchy())
            return o;
    return nullptr;
}

void EventSystem::PushModal(SceneObject* root) {
    if (!root)
        return;
    // Opening a scope that is already listed moves it to the top instead of listing it twice.
    RemoveModal(root);
    // The scope's own panel may have taken the focus as it opened, just before this.
    if (!ModalRoot())
        m_beforeModal = Below(m_selected.Get(), root) ? m_previousSelected : m_selected;
    m_modals.emplace_back(root);
    // Tested after the scope is added, so a selection already inside the new panel survives.
    if (!InModalScope(m_selected.Get()))
        SetSelectedGameObject(nullptr);
    // A press begun before the scope opened must not end as a click.
    ReleasePress();
    SetHovered(nullptr);
}

void EventSystem::RemoveModal(const SceneObject* root) {
    const bool had =
        std::erase_if(m_modals, [root](const Handle<SceneObject>& h) { return h.Get() == root; }) > 0;
    // Also sweeps out scopes whose root objects were destroyed.
    std::erase_if(m_modals, [](const Handle<SceneObject>& h) { return !h; });
    // The last scope closed: the focus goes back where it was, if nothing else took it.
    if (had && !ModalRoot()) {
        SceneObject* before = m_beforeModal.Get();
        // Emptied before the selection call below, whose handlers may open a new scope and store a
        // value here.
        m_beforeModal.Reset();
        SceneObject* now = m_selected.Get();
        // A selection still inside the closing panel doesn't count as taken by something else, so
        // it gives way to the earlier one.
        if (before && before->ActiveInHierarchy() && (!now || !now->ActiveInHierarchy() || Below(now, root)))
            SetSelectedGameObject(before);
    }
}

bool EventSystem::InModalScope(const SceneObject* obj) const {
    const SceneObject* root = ModalRoot();
    return !root || Below(obj, root);
}

void EventSystem::SceneUnloading() {
    // The handles are dropped without deselect notifications.
    m_modals.clear();
    m_beforeModal.Reset();
    m_selected.Reset();
    m_hovered.Reset();
    m_pressed.Reset();
    m_dragTarget.Reset();
    m_dragging = false;
}

Graphic* EventSystem::Raycast(Vec2 pointer) const {
    Runtime* rt = Runtime::CurrentOrNull();
    if (!rt)
        return nullptr;
    Graphic* hit = nullptr;
    Canvas::RootCanvases(*rt, m_canvases);
    // Canvases come in drawing order, so a hit on a later canvas replaces one from a canvas
    // beneath it.
    for (Canvas* canvas : m_canvases) {
        RaycastVisitor v{canvas->PointerToCanvas(pointer)};
        Detail::VisitCanvas(*canvas, v);
        if (v.hit)
            hit = v.hit;
    }
    return hit;
}

void EventSystem::Input() {
    Runtime* rt = Runtime::CurrentOrNull();
    if (!rt)
        return;
    // A selection that went away stays away, even if its object comes back.
    if (m_selected && !m_selected->ActiveInHierarchy())
        m_selected.Reset();
    Detail::RunLayoutPass(*rt);
    // The pointer goes first, so an arrow key in the same frame moves on from the control that was
    // just pressed.
    HandlePointer();
    if (m_navigationEnabled)
        HandleNavigation();
}

void EventSystem::SetHovered(Selectable* s) {
    Selectable* old = m_hovered.Get();
    if (old == s)
        return;
    // The flag on the selectable mirrors the handle here, so the old one must be cleared before
    // the handle moves on.
    if (old)
        old->m_pointerOver = false;
    m_hovered = s;
    if (s)
        s->m_pointerOver = true;
}

void EventSystem::ReleasePress() {
    if (Selectable* p = m_pressed.Get())
        p->m_pressed = false;
    m_pressed.Reset();
}

void EventSystem::HandlePointer() {
    const Detail::PointerInput in = Detail::ReadPointer();

    Graphic* over = Raycast(in.position);
    const bool overGui = GUI::HitsLastFrame(in.position);
    // Behind a modal scope nothing is hit, but the pointer still counts as taken by the UI.
    const bool modal = ModalRoot() != nullptr;
    if (over && !InModalScope(over->GetSceneObject()))
        over = nullptr;
    m_pointerOverUI = over || overGui || modal;
    SetHovered(overGui ? nullptr : HandlerFor<Selectable>(over));

    if (in.down) {
        // Clears what is left of an earlier press whose release never arrived.
        ReleasePress();
        m_dragTarget.Reset();
        m_dragging = false;
        m_pressPosition = m_lastDragPosition = in.position;
        // World colliders only look at presses; the input module clears the flag every frame.
        if (m_pointerOverUI)
            Detail::CapturePointer(true);
        // A press on a debug GUI button leaves the current selection alone.
        if (!overGui) {
            Selectable* s = HandlerFor<Selectable>(over);
            if (s && s->IsInteractable()) {
                s->m_pressed = true;
                m_pressed = s;
                SetSelectedGameObject(s->GetSceneObject());
            } else {
                SetSelectedGameObject(nullptr);
            }
            // Set even when a selectable took the press, so a drag that starts on a button inside
            // a list can still scroll the list.
            m_dragTarget = HandlerFor<ScrollRect>(over);
        }
    }

    // The release frame is included, so a last quick movement still scrolls and can still turn the
    // click into a drag.
    if (in.held || in.up) {
        if (ScrollRect* view = m_dragTarget.Get()) {
            // The distance is in screen pixels. With the default threshold of 10, moving from
            // (100, 100) to (106, 108) is exactly 10 and starts the drag. The last drag position
            // is still the press position then, so the first scroll covers the whole (6, 8), which
            // is (12, 16) canvas units at scale 0.5.
            if (!m_dragging && glm::length(in.position - m_pressPosition) >= m_dragThreshold) {
                m_dragging = true;
                ReleasePress(); // a drag is not a click
            }
            if (m_dragging && in.position != m_lastDragPosition) {
                const Canvas* canvas = RectTransform::Of(*view->GetSceneObject()).GetCanvas();
                const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
                view->ScrollBy((in.position - m_lastDragPosition) / scale);
                m_lastDragPosition = in.position;
            }
        }
    }

    if (in.up) {
        // Read before ReleasePress empties the handle. The pressed state is thus already gone when
        // OnClick runs.
        Selectable* pressed = m_pressed.Get();
        ReleasePress();
        // Interactability is asked again because it may have changed while the button was held.
        if (pressed && !overGui && HandlerFor<Selectable>(over) == pressed && pressed->IsInteractable())
            pressed->OnClick();
        m_dragTarget.Reset();
        m_dragging = false;
    }

    if ((in.wheel.x != 0.0f || in.wheel.y != 0.0f) && !overGui)
        if (ScrollRect* view = HandlerFor<ScrollRect>(Raycast(in.position)))
            view->OnScroll(in.wheel);
}

void EventSystem::HandleNavigation() {
    const Vec2 key = Detail::ArrowKeyDown();
    const Vec2 axes = Detail::NavigationAxes();
    Vec2 held{0.0f};
    // The stronger axis wins and a tie goes to the horizontal: (0.6, -0.8) becomes (0, -1).
    if (std::abs(axes.x) >= 0.5f || std::abs(axes.y) >= 0.5f)
        held = std::abs(axes.x) >= std::abs(axes.y) ? Vec2{axes.x > 0.0f ? 1.0f : -1.0f, 0.0f}
                                                    : Vec2{0.0f, axes.y > 0.0f ? 1.0f : -1.0f};
    const double now = Time::UnscaledTime();
    // A key press always steps at once. Storing its direction keeps an axis driven by the same key
    // from stepping again until the delay has passed: a press at 2.0 s repeats from 2.5 s, then
    // about every 0.1 s by default.
    if (key != Vec2{0.0f}) {
        Navigate(key);
        m_navDirection = key;
        m_nextRepeat = now + m_repeatDelay;
    } else if (held != Vec2{0.0f}) {
        if (held != m_navDirection) {
            Navigate(held);
            m_navDirection = held;
            m_nextRepeat = now + m_repeatDelay;
        } else if (now + 1e-9 >= m_nextRepeat) {
            Navigate(held);
            m_nextRepeat = now + m_repeatRate;
        }
    } else {
        // Back at neutral, the next push counts as a new direction and steps without waiting.
        m_navDirection = {0.0f, 0.0f};
    }
    if (Detail::SubmitDown())
        Submit();
}

void EventSystem::Navigate(Vec2 direction) {
    Runtime* rt = Runtime::CurrentOrNull();
    if (!rt || direction == Vec2{0.0f})
        return;
    SceneObject* current = CurrentSelectedGameObject();
    Selectable* from = current ? current->GetComponent<Selectable>() : nullptr;
    if (!from || !from->IsActiveAndEnabled() || !InModalScope(current)) {
        // Nothing to move from: start in reading order, at the topmost control (leftmost among equals).
        Selectable* first = nullptr;
        Vec2 firstAt{0.0f};
        for (Selectable* s : Selectable::AllSelectables()) {
            if (&s->GetRuntime() != rt || !s->IsInteractable() || !InModalScope(s->GetSceneObject()))
                continue;
            const Vec2 at = ScreenCenter(*s);
            // Heights within half a pixel count as one row, so rounding in the layout doesn't
            // decide the order.
            const bool higher = at.y > firstAt.y + 0.5f;
            const bool level = std::abs(at.y - firstAt.y) <= 0.5f;
            if (!first || higher || (level && at.x < firstAt.x)) {
                first = s;
                firstAt = at;
            }
        }
        if (first)
            SetSelectedGameObject(first->GetSceneObject());
        return;
    }
    // Best candidate: far along the direction and near, favouring ones straight ahead.
    const Vec2 dir = glm::normalize(direction);
    const Vec2 origin = ScreenCenter(*from);
    Selectable* best = nullptr;
    float bestScore = 0.0f;
    for (Selectable* s : Selectable::AllSelectables()) {
        if (s == from || &s->GetRuntime() != rt || !s->IsInteractable() || !InModalScope(s->GetSceneObject()))
            continue;
        const Vec2 v = ScreenCenter(*s) - origin;
        const float along = glm::dot(v, dir);
        // Drops candidates behind or exactly sideways. It also drops one at the same centre, whose
        // zero distance would be the divisor below.
        if (along <= 0.0f)
            continue;
        // Dividing by the squared distance penalises both distance and sideways offset. Straight
        // ahead, 100 pixels away scores 100 / 10000 = 0.01 and 150 away about 0.0067, while an
        // offset of (100, 100) scores 100 / 20000 = 0.005 and loses to both.
        const float score = along / glm::dot(v, v);
        if (score > bestScore) {
            bestScore = score;
            best = s;
        }
    }
    if (best)
        SetSelectedGameObject(best->GetSceneObject());
}

void EventSystem::Submit() {
    SceneObject* current = CurrentSelectedGameObject();
    if (!current || !InModalScope(current))
        return;
    // The selected object need not carry a selectable, in which case nothing is submitted.
    if (auto* s = current->GetComponent<Selectable>(); s && s->IsInteractable())
        s->OnSubmit();
}

} // namespace Engine::UI
