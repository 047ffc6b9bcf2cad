#pragma once
// PlayerNamePanel: the "playername" panel, where the player types the name the local leaderboard
// records their games under (letters, digits and spaces; Backspace erases, Enter or OK keeps it,
// Escape or Cancel leaves it). It opens over the panels shown (the options, the leaderboard), which
// stay as they were beneath it.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

#include <cstdint>
#include <string>

namespace Tolvane {

struct SceneBuild;

class PlayerNamePanel : public Engine::Component {
public:
    static constexpr const char* PANEL = "playername";
    static constexpr std::size_t kMaxCharacters = 20;

    Engine::Handle<Engine::UI::Text> nameText;

    // Opens the panel over the open ones; leaving it gives the focus back to the control it was
    // opened from.
    static void Show();
    const std::string& Typed() const { return m_name; }
    void Save();
    void Cancel();

    void OnEnable() override;
    void Update() override;

private:
    void ShowTyped();

    std::string m_name;
    Engine::Handle<Engine::SceneObject> m_opener;
    std::uint64_t m_openedFrame = 0; // the key that opened the panel is not typed into it
};

void BuildPlayerNamePanel(SceneBuild& s);

} // namespace Tolvane
