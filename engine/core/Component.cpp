/*
 * Forwards a component's accessors to its scene object and its routine calls to the runtime. Apart
 * from SetEnabled, these methods dereference m_object directly or through GetRuntime, so they need
 * an attached component.
 */
#include "engine/core/Component.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

namespace Engine {

Component::~Component() = default;

Transform& Component::GetTransform() const {
    return m_object->GetTransform();
}
Runtime& Component::GetRuntime() const {
    return m_object->GetRuntime();
}
const std::string& Component::Name() const {
    return m_object->Name();
}

void Component::SetEnabled(bool enabled) {
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    // Without an object there is no runtime to tell, so only the flag changes.
    if (m_object)
        GetRuntime().RefreshComponent(*this);
}

RoutineId Component::StartRoutine(Routine routine) {
    return GetRuntime().StartRoutine(*this, std::move(routine));
}
void Component::StopRoutine(RoutineId id) {
    GetRuntime().StopRoutine(*this, id);
}
void Component::StopAllRoutines() {
    GetRuntime().StopAllRoutines(*this);
}

} // namespace Engine
