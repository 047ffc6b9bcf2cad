#pragma once
// The connection tile of a path cell: a line end, a straight piece or a corner, named after the
// slot's sprite states and chosen from the cell's neighbours on the path. Shared by the path puzzle
// and the menu's intro board.

#include "engine/core/Types.h"

#include <string>
#include <vector>

namespace Tolvane {

// The tile of path[index]: "circle" for a one-cell path, a "circle-" tile at either end (named after
// the direction the path leaves it), a corner or a straight piece in between. Null when no rule
// matches (the cell then keeps its look). The returned names live for the program's lifetime.
const std::string* PathTileName(const std::vector<Engine::Int2>& path, int index);

} // namespace Tolvane
