#pragma once
// The 3D scene of tolvane-demo: a lit model turning slowly, bodies falling onto a floor through a
// trigger zone (their collision and trigger callbacks printed), seen by a perspective camera.

#include "engine/core/Runtime.h"

#include <string>

namespace Tolvane {

// `modelPath` is a Wavefront OBJ file; a built-in hull stands in when it cannot be read.
void BuildDemoScene3D(Engine::Runtime& runtime, const std::string& modelPath);

} // namespace Tolvane
