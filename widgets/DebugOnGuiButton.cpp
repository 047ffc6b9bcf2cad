/*
 * Draws the button and fires its signal when that same call reports a click; other builds return
 * before drawing.
 */
#include "widgets/DebugOnGuiButton.h"

#include "engine/app/Application.h"
#include "engine/ui/GUI.h"

namespace Tolvane {

void DebugOnGuiButton::OnGUI() {
    if (!Engine::Application::IsDevelopmentBuild())
        return;
    if (Engine::UI::GUI::Button(rect, label))
        onClickEvent.Invoke();
}

} // namespace Tolvane
