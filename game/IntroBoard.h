#pragma once
// The intro board behind the main menu: a board of its own shape with a line crawling over it.

namespace Tolvane {

struct SceneBuild;
class GameState;

void BuildIntroBoard(SceneBuild& s, GameState* menu);

} // namespace Tolvane
