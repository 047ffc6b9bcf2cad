#pragma once
// Delivering one event to every component of an object (contacts, triggers, pointer events),
// safely while the callbacks change the scene: only the components the object had when delivery
// began are called, in order; destroyed ones are skipped; delivery stops once the object leaves
// the active hierarchy or `stillOn()` turns false (the object or the event's other side is gone).
// A component added by a callback waits for the next event.

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

#include <cstddef>

namespace Engine {

template <typename StillOn, typename Call> void CallComponents(SceneObject& obj, StillOn stillOn, Call call) {
    const std::size_t count = obj.Components().size();
    for (std::size_t i = 0; i < count; ++i) {
        if (!stillOn() || !obj.ActiveInHierarchy())
            return;
        const auto& comps = obj.Components();
        if (i >= comps.size())
            return;
        Component* c = comps[i].get();
        if (!c->IsDestroyed())
            call(*c);
    }
}

} // namespace Engine
