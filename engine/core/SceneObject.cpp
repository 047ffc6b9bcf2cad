/*
 * Checks changes to an object's tag, layer and active flag, and passes activation and component
 * changes on to the runtime. A rejected tag or layer is logged and the old value stays.
 */
#include "engine/core/SceneObject.h"

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace Engine {

SceneObject::SceneObject(Runtime& runtime, std::string name)
    : m_runtime(runtime), m_name(std::move(name)), m_transform(*this) {}

SceneObject::~SceneObject() = default;

SceneObject* SceneObject::Parent() const {
    return m_transform.Parent() ? &m_transform.Parent()->GetSceneObject() : nullptr;
}

void SceneObject::SetTag(std::string_view tag) {
    if (!Tags::Exists(tag)) {
        Log::Error("Tag: " + std::string(tag) + " is not defined.", this);
        return;
    }
    m_tag = std::string(tag);
}

void SceneObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Error("A layer must be in the range 0 to 31", this);
        return;
    }
    m_layer = layer;
}

void SceneObject::SetActive(bool active) {
    if (m_activeSelf == active || IsDestroyed())
        return;
    m_activeSelf = active;
    m_runtime.RefreshActivation(*this);
}

// The owner is set and the component stored before RefreshComponent runs, so the runtime sees a
// component that can already reach its object.
void SceneObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->m_object = this;
    m_components.push_back(std::move(c));
    m_runtime.MarkHierarchyDirty();
    if (m_runtime.m_buildDepth > 0)
        m_runtime.m_built.emplace_back(this);
    m_runtime.RefreshComponent(*raw);
}

// Indexing survives a handler that attaches a component and so reallocates the vector. The size is
// read again on each pass, so the newcomer gets this notification too.
void SceneObject::SendNotification(std::string_view name, const std::any& value) {
    for (std::size_t i = 0; i < m_components.size(); ++i) {
        Component* c = m_components[i].get();
        if (!c->IsDestroyed())
            c->OnNotification(name, value);
    }
}

} // namespace Engine
