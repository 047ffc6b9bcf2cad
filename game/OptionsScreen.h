#pragma once
// The one options panel of the game, reachable from the main menu and from both puzzles: music and
// sound switches, the music volume, fullscreen, colour marks and reduced motion, the tutorial again,
// quitting to the menu, and Close.

namespace Tolvane {

struct SceneBuild;

inline constexpr const char* kOptionsPanel = "options";

void BuildOptions(SceneBuild& s);
// Opens the options panel over whatever is shown.
void OpenOptions();

} // namespace Tolvane
