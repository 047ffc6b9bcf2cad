#pragma once
// PanelManager: holds every panel (a UI scene object, open while it is active) and opens them by
// name, normally one at a time. Names compare exactly; an unknown name is ignored without a message.

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "framework/Manager.h"

#include <any>
#include <string>
#include <string_view>
#include <vector>

namespace Tolvane {

class PanelManager : public Manager<PanelManager> {
public:
    // Sent with Open<T>'s value to the objects of the panels it opens.
    static constexpr std::string_view PANEL_OPEN_NOTIFICATION = "OnPanelOpen";

    std::vector<Engine::Handle<Engine::SceneObject>> panels;

    // Closes every panel, then opens the first one named `name` (re-opening it if it was open).
    void Open(std::string_view name);
    // Exactly the panels named in `names` are open afterwards; one that stays open is left alone.
    void Open(const std::vector<std::string>& names);
    // Opens every panel that carries a T and sends it "OnPanelOpen" with `value`; closes the others.
    // Returns the T of the last such panel, or null.
    template <typename T> T* Open(const std::any& value);

    // Closes every panel with this name.
    void Close(std::string_view name);
    void CloseAll();
    // The first panel with this name, or null.
    Engine::SceneObject* Get(std::string_view name) const;
    // The first panel (in list order) that is active itself, or null.
    Engine::SceneObject* GetOpenPanel() const;
};

template <typename T> T* PanelManager::Open(const std::any& value) {
    T* last = nullptr;
    for (const auto& handle : panels) {
        Engine::SceneObject* panel = handle.Get();
        if (!panel)
            continue;
        if (T* found = panel->GetComponent<T>()) {
            panel->SetActive(true);
            panel->SendNotification(PANEL_OPEN_NOTIFICATION, value);
            last = found;
        } else {
            panel->SetActive(false);
        }
    }
    return last;
}

} // namespace Tolvane
