/*
 * Turns the primary mouse button into OnPointerDown, OnPointerDrag and OnPointerUp calls on the
 * components of one scene object. Input runs the press as a small state machine over m_pressed and
 * m_target: TopmostAt picks the target on a press, and Send delivers each callback to it until
 * release. The target is held through a handle, so every delivery first checks that the object
 * still exists.
 */
#include "engine/input/ColliderPointerEvents.h"

#include "engine/core/ComponentCalls.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/HierarchyOrder.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/render/Camera.h"

#include <cmath>

namespace Engine {

namespace {
constexpr float kDepthTie = 1e-5f;

// Excludes one layer by clearing its bit: with the fallback layer 2, 1u << 2 is 4 and the mask is
// 0xFFFFFFFB. The shift is unsigned so that layer 31 works too.
int PointerLayerMask() {
    int ignore = LayerMask::NameToLayer("Ignore Raycast");
    if (ignore < 0)
        ignore = 2;
    return static_cast<int>(~(1u << static_cast<unsigned>(ignore)));
}
} // namespace

Collider2D* ColliderPointerEvents::TopmostAt(const Vec2& screenPos) {
    Camera* camera = Camera::Main();
    PhysicsWorld2D* world = PhysicsWorld2D::Current();
    if (!camera || !world)
        return nullptr;
    const Vec3 p = camera->ScreenToWorldPoint(Vec3(screenPos, 0.0f));
    m_hits.clear();
    world->OverlapPointAll(Vec2(p.x, p.y), PointerLayerMask(), m_hits);
    const Vec3 eye = camera->GetTransform().Position();
    const Vec3 forward = camera->GetTransform().Forward();
    Collider2D* best = nullptr;
    float bestDepth = 0.0f;
    // Depth is measured at the transform's position, not at the pointer. Depth 4.9 beats 5.0
    // whatever the hierarchy says; two at 5.0 go to the later object. Colliders of the same object
    // never replace each other on a tie.
    for (Collider2D* c : m_hits) {
        const float depth = glm::dot(c->GetTransform().Position() - eye, forward);
        const bool nearer = depth < bestDepth - kDepthTie;
        const bool tie = std::abs(depth - bestDepth) <= kDepthTie;
        if (!best || nearer ||
            (tie && c->GetSceneObject() != best->GetSceneObject() &&
             IsBeforeInHierarchy(*best->GetSceneObject(), *c->GetSceneObject()))) {
            best = c;
            bestDepth = depth;
        }
    }
    return best;
}

void ColliderPointerEvents::Send(void (Component::*callback)()) {
    SceneObject* obj = m_target.Get();
    if (!obj)
        return;
    // A local handle, because a callback that leads to SceneUnloading resets m_target during the
    // loop.
    const Handle<SceneObject> alive(obj);
    CallComponents(
        *obj, [&] { return static_cast<bool>(alive); }, [&](Component& c) { (c.*callback)(); });
}

void ColliderPointerEvents::Input() {
    const bool down = m_input.GetMouseButtonDown(0);
    const bool up = m_input.GetMouseButtonUp(0);
    const bool held = m_input.GetMouseButton(0);

    // Must precede the press below: when one frame holds both a release and a new press, the old
    // target gets its OnPointerUp before m_target is overwritten.
    if (m_pressed && up) { // release of an earlier press (perhaps followed by a new one)
        Send(&Component::OnPointerUp);
        m_pressed = false;
        m_target.Reset();
    }
    if (down) {
        Collider2D* hit = nullptr;
        if (!m_input.PointerCapturedByUI()) {
            const Vec3 p = m_input.MousePosition();
            hit = TopmostAt(Vec2(p.x, p.y));
        }
        if (!hit)
            return;
        m_target = hit->GetSceneObject();
        m_pressed = true;
        Send(&Component::OnPointerDown);
        if (!held) { // pressed and released within this frame
            Send(&Component::OnPointerUp);
            m_pressed = false;
            m_target.Reset();
        }
    } else if (m_pressed && held) {
        // Reached only in frames without a new press, so the first drag comes a frame after
        // OnPointerDown at the earliest.
        Send(&Component::OnPointerDrag);
    }
}

SceneObject* ColliderPointerEvents::PressedObject() const {
    return m_pressed ? m_target.Get() : nullptr;
}

// Drops the press without sending OnPointerUp.
void ColliderPointerEvents::SceneUnloading() {
    m_pressed = false;
    m_target.Reset();
}

} // namespace Engine
