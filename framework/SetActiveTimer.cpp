/*
 * Adds up frame times and acts on the first update at or past the limit, so a wait of zero fires
 * on the first one.
 */
#include "framework/SetActiveTimer.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

namespace Tolvane {

void SetActiveTimer::Init(float tm, bool active) {
    time = tm;
    state = active;
}

void SetActiveTimer::Update() {
    dt += GetRuntime().DeltaTime();
    if (dt >= time) {
        GetSceneObject()->SetActive(state);
        GetRuntime().Destroy(this);
    }
}

} // namespace Tolvane
