#pragma once
// The leaderboard screen: a panel over every screen listing the chosen block mode's board (ScorePanel),
// with the previous and next mode, a play button for that mode and a way back. Reached from the
// main menu, the mode list and the game-over panel.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "scores/ScorePanel.h"

#include <functional>

namespace Tolvane {

struct SceneBuild;

class LeaderboardScreen : public Engine::Component {
public:
    static constexpr const char* PANEL = "leaderboard";

    Engine::Handle<ScorePanel> scorePanel;
    Engine::Handle<Engine::UI::Text> modeName;
    Engine::Handle<Engine::UI::Text> playerName; // "You play as ..."

    // Opens the panel on the current mode's board.
    static void Show();
    // Shows the board of the mode `step` places further in the mode list (wrapping around).
    void StepMode(int step);
    void Refresh();
};

// Builds the panel; `play` starts a game of the chosen mode.
void BuildLeaderboardScreen(SceneBuild& s, std::function<void()> play);

} // namespace Tolvane
