#pragma once
// Component: a piece of behaviour on a scene object, called by the runtime through its lifecycle:
// Awake (when its object is first active), OnEnable, Start (before its first Update), Update,
// FixedUpdate, LateUpdate, OnGUI, OnDisable, OnDestroy. Collision and pointer callbacks arrive here too.

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <any>
#include <string_view>
#include <vector>

namespace Engine {

class SceneObject;
class Transform;
class Runtime;
class Collider2D;
struct Collision2D;
class Collider;
struct Collision;

class Component : public Object {
public:
    ~Component() override;

    SceneObject* GetSceneObject() const { return m_object; }
    Transform& GetTransform() const;
    Runtime& GetRuntime() const;
    const std::string& Name() const;

    // The own flag; a component runs only while it is enabled and its object is active.
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const { return m_enabledState; }

    template <typename T> T* GetComponent() const;
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <typename T> T* GetComponentInParent() const;

    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    // Lifecycle, called by the runtime.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnGUI() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // A named notification sent to every component of an object ("OnPanelOpen" with a value).
    virtual void OnNotification(std::string_view /*name*/, const std::any& /*value*/) {}

    // Physics callbacks, delivered after the physics step to the components of both objects.
    virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    // 3D: a collision begins, goes on (every step), ends; another collider enters or leaves a trigger.
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionStay(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}

    // Pointer callbacks on this object's collider: press, then a drag every frame while held,
    // then release.
    virtual void OnPointerDown() {}
    virtual void OnPointerDrag() {}
    virtual void OnPointerUp() {}

private:
    friend class Runtime;
    friend class SceneObject;

    SceneObject* m_object = nullptr;
    bool m_enabled = true;       // own flag
    bool m_awoken = false;       // Awake ran
    bool m_enabledState = false; // OnEnable ran and OnDisable has not
    bool m_started = false;
    bool m_startQueued = false;
};

// Kept for readability where a class wants to say "an enable-able behaviour"; every component can be
// enabled and disabled.
using Behaviour = Component;

} // namespace Engine
