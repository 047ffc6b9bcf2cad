#pragma once
// The countdown of a timed block mode: a bar with the seconds left under the block game's header,
// driven by a GameTimer. When the time is up the running game ends as when no piece fits.

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

class GameTimer;

namespace Tolvane {

struct SceneBuild;
struct GameMode;
class Puzzle;

struct BlockCountdown {
    Engine::Handle<Engine::SceneObject> bar; // the bar and its seconds, on the block canvas
    Engine::Handle<GameTimer> timer;         // on an object of its own: it scales that object
};

// Builds the hidden countdown: the bar on `canvas`, the timer below `parent`.
BlockCountdown BuildBlockCountdown(SceneBuild& s, Engine::SceneObject* canvas, Engine::SceneObject* parent);
// For a timed `mode`: shows the bar full and starts the clock, which ends `puzzle` when it runs
// out. For any other mode (or none): hides and stops it.
void StartBlockCountdown(const BlockCountdown& countdown, const GameMode* mode,
                         Engine::Handle<Puzzle> puzzle);
// Stops the clock where it is and hides the bar (the game has ended or is left).
void StopBlockCountdown(const BlockCountdown& countdown);

} // namespace Tolvane
