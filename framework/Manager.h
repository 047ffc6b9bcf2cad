#pragma once
// Manager<T>: base of the game's services. The instance is whatever active component of type T the
// loaded scene holds, found by search on first use and cached; nothing is ever created or removed.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

namespace Tolvane {

template <typename T> class Manager : public Engine::Component {
public:
    // The cached service; searched again while it is null or its object was destroyed.
    static T* Instance() {
        if (!_instance) {
            Engine::Runtime* rt = Engine::Runtime::CurrentOrNull();
            _instance = rt ? rt->FindFirstObjectOfType<T>() : nullptr;
        }
        return _instance.Get();
    }
    static void SetInstance(T* value) { _instance = value; }

private:
    // A static handle outlives the scene: after a scene load it reads as destroyed and the next read
    // searches the new scene.
    static inline Engine::Handle<T> _instance;
};

} // namespace Tolvane
