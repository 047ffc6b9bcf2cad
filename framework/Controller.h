#pragma once
// Controller<T>: base of the controller of one screen or scene. It is found and cached exactly like
// a service (Manager<T>), and it can load another scene.

#include "framework/Manager.h"

#include <string>

namespace Tolvane {

template <typename T> class Controller : public Manager<T> {
public:
    // Replaces every loaded scene with the named one (at the end of the frame). Offered to buttons.
    void LoadScene(const std::string& name) { this->GetRuntime().LoadScene(name); }
};

} // namespace Tolvane
