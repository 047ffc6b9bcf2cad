#pragma once
// Exact solver for path-puzzle levels: is there one path from the start cell, step by orthogonal
// neighbour, that visits every cell of the level exactly once (it may end anywhere)?
//
// Depth-first search that cuts a branch as soon as the rest cannot be covered: the unvisited cells
// must stay connected to the head, at most one of them may be a dead end (one way in, so it must be
// the last cell), that end must have the colour (x + y parity) the path length dictates, the two
// colours must stay balanced, and no cell may cut off more than one region the head cannot come
// back from; no cell may be forced into more than two steps. States already proven dead are
// remembered (LevelSearchMemo). Every cut is a necessary condition, so "unsolvable" is a proof; only
// the node limit can stop the search early ("gave up").

#include "blockpuzzle/GameBoardDefinition.h"
#include "engine/core/Types.h"

#include <cstdint>
#include <vector>

namespace Tolvane {

enum class PathSolveStatus {
    Solved,     // `path` covers the level
    Unsolvable, // no path exists (proved)
    GaveUp,     // the node limit ran out before an answer
};

// The order in which the search tries the head's neighbours.
enum class PathSearchOrder {
    MostConstrainedFirst, // fewest free neighbours first: finds paths fast
    Fixed,                // left, right, down, up: a rough measure of how much trial a level takes
};

struct PathSolveResult {
    PathSolveStatus status = PathSolveStatus::Unsolvable;
    std::vector<Engine::Int2> path; // start first; empty unless solved
    std::uint64_t nodes = 0;        // search nodes visited
};

// Generous: shipped levels need at most a few thousand nodes; the limit only guards odd boards.
inline constexpr std::uint64_t kPathSolverNodeLimit = 10'000'000;

// Solves `level` over the cells of its map from level.start; blockCount is not read. A start that
// is not a cell, or a map whose size is not width x height, has no path.
PathSolveResult SolvePath(const GameBoardDefinition& level, std::uint64_t nodeLimit = kPathSolverNodeLimit,
                          PathSearchOrder order = PathSearchOrder::MostConstrainedFirst);

// Whether `path` is a solution: it starts at level.start, moves one orthogonal step at a time,
// never repeats a cell, stays on cells and visits every cell.
bool PathCoversLevel(const GameBoardDefinition& level, const std::vector<Engine::Int2>& path);

} // namespace Tolvane
