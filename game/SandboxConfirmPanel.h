#pragma once
// SandboxConfirmPanel: the desktop sandbox store's own confirmation of a test purchase ("Test
// purchase — no money is charged", the product and its price, Buy and Cancel). It takes the
// sandbox's confirmation hook while it exists; without a sandbox installed it does nothing.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

namespace Tolvane {

class SandboxConfirmPanel : public Engine::Component {
public:
    Engine::Handle<Engine::SceneObject> panel;
    Engine::Handle<Engine::UI::Text> text;

    void Buy();
    void Cancel();
    // A confirmation closed any other way (Escape, the back button) counts as Cancel.
    void CancelPending();

    void Awake() override;
    void OnDestroy() override;

private:
    void Answer(bool buy);
};

} // namespace Tolvane
