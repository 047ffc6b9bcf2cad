#pragma once
// Controller<T>: base of the controller of one screen or scene; found and cached like a Manager,
// and able to load another scene.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

#include <string>

namespace Tolvane {

template <typename T> class Controller : public Engine::Component {
public:
    static T* Instance() {
        if (!_instance) {
            Engine::Runtime* rt = Engine::Runtime::CurrentOrNull();
            _instance = rt ? rt->FindFirstObjectOfType<T>() : nullptr;
        }
        return _instance.Get();
    }
    static void SetInstance(T* value) { _instance = value; }

    // Replaces every loaded scene with the named one (at the end of the frame). Offered to buttons.
    void LoadScene(const std::string& name) { GetRuntime().LoadScene(name); }

private:
    static inline Engine::Handle<T> _instance;
};

} // namespace Tolvane
