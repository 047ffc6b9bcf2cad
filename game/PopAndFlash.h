#pragma once
// Small moments of feedback: a text that pops in (its scale springs up to full size) and a glow
// behind it that flashes and fades. Both are one-shots started by what they celebrate, so they end
// by themselves and an idle screen stands still; with reduced motion nothing pops.

#include "animation/TransformAnimations.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Types.h"

namespace Tolvane {

struct SceneBuild;

// Scale steps from `from` to `peak` and then to full size; a peak of 1 grows in without overshoot
// (for boxes that must stay inside their own rectangle). Stands idle until Pop.
TransformAnimations* AddPop(Engine::SceneObject* obj, float from, float peak);
// Plays it from the start; with reduced motion the object just stands at full size.
void Pop(TransformAnimations* pop);
// A glow filling `box` behind its content, transparent until lit.
Engine::SceneObject* AddGlow(SceneBuild& s, Engine::SceneObject* box);
// A glow that starts at `color` and fades out every time it is enabled (the box's own showing does
// it).
Engine::SceneObject* AddFlash(SceneBuild& s, Engine::SceneObject* box, const Engine::Rgba& color,
                              float seconds);
// Flickers a glow: out from `color`, back and out again, `legs` times `legSeconds` in all; nothing
// with reduced motion.
void Flicker(Engine::SceneObject* glow, const Engine::Rgba& color, float legSeconds, int legs);

} // namespace Tolvane
