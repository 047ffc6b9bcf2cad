#pragma once
// Panel: keeps a control selected while its panel is shown, so keyboard and gamepad navigation always
// has a target: the default is selected when the panel is enabled and whenever nothing is selected;
// disabling the panel clears the selection.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

namespace Tolvane {

class Panel : public Engine::Component {
public:
    // May be null; a default without a selectable control (or not shown) is ignored.
    Engine::Handle<Engine::SceneObject> defaultSelection;

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

protected:
    void SelectDefault();
    void ClearSelection();
};

} // namespace Tolvane
