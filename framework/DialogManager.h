#pragma once
// DialogManager: a text dialog that fades in when shown and calls back when closed. Its own scene
// object is the dialog (with a canvas group); as for every service, that object must be active when
// Instance is first read (the scene reads it once while building, then hides the dialog).

#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "framework/Manager.h"

#include <functional>
#include <string>

namespace Tolvane {

class DialogManager : public Manager<DialogManager> {
public:
    Engine::Handle<Engine::UI::Text> message;

    // Shows the dialog, fading it in over one second; replaces the callback of an open one.
    void Show(const std::string& text, std::function<void()> callback);
    // Hides the dialog, then calls the stored callback (which stays stored).
    void Close();

private:
    std::function<void()> callback;
};

} // namespace Tolvane
