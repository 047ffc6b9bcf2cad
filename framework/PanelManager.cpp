/*
 * Opens and closes panels through the active flag of their scene objects. That flag is the only
 * record of what is open, so a panel switched by other code is still reported correctly. Lookups
 * walk the list in order and skip handles whose object is gone.
 */
#include "framework/PanelManager.h"

#include <algorithm>

namespace Tolvane {

void PanelManager::Open(std::string_view name) {
    // Runs before the name is looked up, so an unknown name leaves every panel closed.
    CloseAll();
    for (const auto& handle : panels)
        if (Engine::SceneObject* panel = handle.Get(); panel && panel->Name() == name) {
            panel->SetActive(true);
            return;
        }
}

// An empty list closes everything, and a name shared by several panels opens them all.
void PanelManager::Open(const std::vector<std::string>& names) {
    for (const auto& handle : panels)
        if (Engine::SceneObject* panel = handle.Get())
            panel->SetActive(std::find(names.begin(), names.end(), panel->Name()) != names.end());
}

void PanelManager::Close(std::string_view name) {
    for (const auto& handle : panels)
        if (Engine::SceneObject* panel = handle.Get(); panel && panel->Name() == name)
            panel->SetActive(false);
}

void PanelManager::CloseAll() {
    for (const auto& handle : panels)
        if (Engine::SceneObject* panel = handle.Get())
            panel->SetActive(false);
}

Engine::SceneObject* PanelManager::Get(std::string_view name) const {
    for (const auto& handle : panels)
        if (Engine::SceneObject* panel = handle.Get(); panel && panel->Name() == name)
            return panel;
    return nullptr;
}

// Tests the panel's own flag, so one below an inactive parent still counts as open.
Engine::SceneObject* PanelManager::GetOpenPanel() const {
    for (const auto& handle : panels)
        if (Engine::SceneObject* panel = handle.Get(); panel && panel->ActiveSelf())
            return panel;
    return nullptr;
}

} // namespace Tolvane
