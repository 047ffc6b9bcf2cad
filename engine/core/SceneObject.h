/*
 * Joins a transform, state flags and owned components into one object that can be searched by
 * component type. AddComponent builds a component and passes it to Attach, which stores it and
 * informs the runtime. The lookups scan the component list with dynamic_cast, skip destroyed
 * entries, and follow the transform's links to reach children or parents. The templates that
 * Component declares are defined at the end because they need the complete SceneObject type.
 */
#pragma once
// SceneObject: a named object of the scene with a tag, a layer, an active flag, a transform and an
// ordered list of components. Owned by the Runtime; reached by Handle<SceneObject> across frames.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Engine {

class Runtime;
struct ObjectTemplate;

class SceneObject : public Object {
public:
    SceneObject(Runtime& runtime, std::string name);
    ~SceneObject() override;

    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    const std::string& Tag() const { return m_tag; }
    void SetTag(std::string_view tag); // the tag must be defined (Tags)
    // Plain text comparison: unlike SetTag, an undefined tag is not logged and simply fails to
    // match.
    bool CompareTag(std::string_view tag) const { return m_tag == tag; }
    int Layer() const { return m_layer; }
    void SetLayer(int layer);

    bool ActiveSelf() const { return m_activeSelf; }
    bool ActiveInHierarchy() const { return m_activeInHierarchy; }
    void SetActive(bool active);

    Transform& GetTransform() { return m_transform; }
    const Transform& GetTransform() const { return m_transform; }
    SceneObject* Parent() const;
    Runtime& GetRuntime() const { return m_runtime; }
    // The template this object was instantiated from, or null.
    const ObjectTemplate* SourceTemplate() const { return m_sourceTemplate; }

    // T's constructor runs before Attach sets m_object, so it cannot reach this object through
    // that pointer. The returned pointer does not own the component; m_components does.
    template <typename T, typename... Args> T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }

    // Returns the first match in attach order. T may be a base class, since the cast accepts any
    // derived component.
    template <typename T> T* GetComponent() const {
        for (const auto& c : m_components)
            if (!c->IsDestroyed())
                if (auto* t = dynamic_cast<T*>(c.get()))
                    return t;
        return nullptr;
    }
    template <typename T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : m_components)
            if (!c->IsDestroyed())
                if (auto* t = dynamic_cast<T*>(c.get()))
                    out.push_back(t);
        return out;
    }
    // Searches this object, then its descendants depth-first in child order. Without
    // includeInactive, inactive objects (and their subtrees) are skipped.
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const {
        // m_activeInHierarchy starts false, so a default search on an object that has not yet
        // joined the scene finds nothing.
        if (!includeInactive && !m_activeInHierarchy)
            return nullptr;
        if (auto* t = GetComponent<T>())
            return t;
        for (const Transform* child : m_transform.Children())
            if (auto* t = child->GetSceneObject().GetComponentInChildren<T>(includeInactive))
                return t;
        return nullptr;
    }
    template <typename T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        // One vector is passed down the whole recursion, so results come out parent first, then
        // each child's subtree in order.
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <typename T> T* GetComponentInParent() const {
        // The walk starts at this object. An inactive object is passed over but does not end the
        // search, so an active ancestor can still supply the match.
        for (const SceneObject* o = this; o; o = o->Parent())
            if (o->m_activeInHierarchy)
                if (auto* t = o->GetComponent<T>())
                    return t;
        return nullptr;
    }

    // May include components already marked destroyed; callers must check IsDestroyed() as the
    // lookups here do.
    const std::vector<std::unique_ptr<Component>>& Components() const { return m_components; }

    // Delivers a named notification to every live component of this object, in order.
    void SendNotification(std::string_view name, const std::any& value = {});

private:
    friend class Runtime;
    friend class Transform;

    template <typename T> void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !m_activeInHierarchy)
            return;
        for (const auto& c : m_components)
            if (!c->IsDestroyed())
                if (auto* t = dynamic_cast<T*>(c.get()))
                    out.push_back(t);
        for (const Transform* child : m_transform.Children())
            child->GetSceneObject().CollectInChildren<T>(out, includeInactive);
    }
    void Attach(std::unique_ptr<Component> c);

    // Held by reference, so the runtime must outlive the object.
    Runtime& m_runtime;
    std::string m_name;
    std::string m_tag = "Untagged";
    int m_layer = 0;
    // The object's own switch; whether it is effectively active is kept separately in
    // m_activeInHierarchy.
    bool m_activeSelf = true;
    bool m_activeInHierarchy = false; // set by the runtime once the object joins the scene
    bool m_hasDeadComponents = false;
    // Declared before m_components, so components are destroyed first and their destructors still
    // find a live transform.
    Transform m_transform;
    std::vector<std::unique_ptr<Component>> m_components;
    const ObjectTemplate* m_sourceTemplate = nullptr;
};

// These forwarders dereference m_object, so they may be called only after Attach has set it.
template <typename T> T* Component::GetComponent() const {
    return m_object->GetComponent<T>();
}
template <typename T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return m_object->GetComponentInChildren<T>(includeInactive);
}
template <typename T> std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return m_object->GetComponentsInChildren<T>(includeInactive);
}
template <typename T> T* Component::GetComponentInParent() const {
    return m_object->GetComponentInParent<T>();
}

} // namespace Engine
