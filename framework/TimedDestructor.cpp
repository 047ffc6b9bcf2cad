/*
 * Hands the whole countdown to the runtime once, in Start.
 */
#include "framework/TimedDestructor.h"

#include "engine/core/Runtime.h"

namespace Tolvane {

void TimedDestructor::Start() {
    GetRuntime().Destroy(GetSceneObject(), delay);
}

} // namespace Tolvane
