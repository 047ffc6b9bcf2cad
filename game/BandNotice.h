#pragma once
// The level-complete screen's notice that the level just solved has opened the next band: a card
// above the board that fades and grows in, stands a few seconds and fades away (OK or leaving the
// screen hides it sooner). It is the scene's dialog (DialogManager).

#include "framework/GameState.h"

namespace Tolvane {

struct SceneBuild;
class NewMapNotice;

// Builds the hidden card on the screen's `canvas` and shows it whenever `notice` finds a band opened.
void BuildBandNotice(SceneBuild& s, GameState* state, Engine::SceneObject* canvas, NewMapNotice* notice);

} // namespace Tolvane
