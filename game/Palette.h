#pragma once
// The game's colour choices: bright path colours that read well on the dark backgrounds, and the
// colours block-puzzle pieces are dealt in.

#include "engine/core/Types.h"

#include <vector>

namespace Tolvane {

// Nine path colours, for PathPuzzle.colors.
std::vector<Engine::Rgba> PathColors();
// Eight piece colours, for the colours of piece definitions.
std::vector<Engine::Rgba> BlockColors();

} // namespace Tolvane
