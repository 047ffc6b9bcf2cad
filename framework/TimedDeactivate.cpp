/*
 * Adds up scaled frame time from each enabling and, at the limit, raises the event before
 * switching its object off.
 */
#include "framework/TimedDeactivate.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

namespace Tolvane {

void TimedDeactivate::OnEnable() {
    m_dt = 0.0f;
}

void TimedDeactivate::Update() {
    m_dt += GetRuntime().DeltaTime();
    if (m_dt >= duration) {
        timedDeactivateEvent.Invoke();
        GetSceneObject()->SetActive(false);
    }
}

} // namespace Tolvane
