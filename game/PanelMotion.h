#pragma once
// How the game's panels come and go: a sound as one opens and another as it closes, and a short
// fade in on every opening (none with reduced motion); a part of a panel may come up a moment
// after the rest. A panel counts as open, and takes input, from
// its first frame; only its look fades.

#include "engine/core/SceneObject.h"

namespace Tolvane {

struct SceneBuild;

void AddPanelSounds(SceneBuild& s, Engine::SceneObject* panel);
// The fade counts game time: a panel shown while time stands still appears at once.
void AddOpenFade(Engine::SceneObject* panel);
// Fades `group` in after its screen has been shown for `wait` seconds of game time (at once with
// reduced motion or while time stands still). Its controls take their keys throughout.
void FadeInAfter(Engine::SceneObject* group, float wait);

} // namespace Tolvane
