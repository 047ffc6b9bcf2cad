#pragma once
// FocusFirstRow: on a list whose rows are made as it opens (or a frame later), gives the keyboard and
// gamepad focus to the first active button among them once they exist, or to `fallback` when the
// list has none; later, whenever the focus is lost while no box is open, the first row takes it
// again. It keeps the row templates alive, since the rows are copies of them.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/ui/Button.h"

namespace Tolvane {

class FocusFirstRow : public Engine::Component {
public:
    Engine::Handle<Engine::UI::Button> fallback;
    Engine::TemplateRef rowTemplate;

    void OnEnable() override;
    void Update() override;

private:
    // Frames left to wait for the rows.
    int m_waiting = 0;
};

} // namespace Tolvane
