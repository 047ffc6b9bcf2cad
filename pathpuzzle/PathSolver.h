#pragma once
// Exact solver for path-puzzle levels: is there one path from the start cell, step by orthogonal
// neighbour, that visits every cell of the level exactly once (it may end anywhere)?
//
// Depth-first search, fewest free exits first, that cuts a branch as soon as the rest cannot be
// covered: the colours must balance (PathCoverState), every cell must still get its steps at once
// (PathSolverMatching, which covers dead ends and forced steps), and the rest must hang together
// as one path needs (connectivity, cut cells) over the steps such a matching could take. States
// proven dead are remembered (LevelSearchMemo). The search restarts with other tie breaks after
// growing node budgets, keeping what it proved dead, so one unlucky early turn cannot trap it.
// Every cut is a necessary condition, so "unsolvable" is a proof; only the time budget, the node
// limit or a cancel request stop it early ("gave up", undecided).

#include "blockpuzzle/GameBoardDefinition.h"
#include "engine/core/Types.h"

#include <atomic>
#include <cstdint>
#include <limits>
#include <vector>

namespace Tolvane {

enum class PathSolveStatus {
    Solved,     // `path` covers the level
    Unsolvable, // no path exists (proved)
    GaveUp,     // undecided: stopped by the time budget, the node limit or a cancel request
};

// The order in which the search tries the head's neighbours.
enum class PathSearchOrder {
    MostConstrainedFirst, // fewest free neighbours first, with restarts: finds paths fast
    Fixed, // left, right, down, up, no restarts: a rough measure of how much trial a level takes
};

struct PathSolveResult {
    PathSolveStatus status = PathSolveStatus::Unsolvable;
    std::vector<Engine::Int2> path; // start first; empty unless solved
    std::uint64_t nodes = 0;        // search nodes visited
    double seconds = 0.0;           // time spent searching
};

// No node limit: the time budget decides.
inline constexpr std::uint64_t kPathSolverNodeLimit = std::numeric_limits<std::uint64_t>::max();
// Default time budget of a search. Levels of the shipped size are decided in well under a second.
inline constexpr double kPathSolverTimeBudget = 10.0;

struct PathSolveOptions {
    // The path drawn so far, start first; the search only looks for ways to finish it. Empty means
    // the start cell alone. A prefix that is not a path from the start over distinct cells has no
    // completion.
    std::vector<Engine::Int2> prefix;
    std::uint64_t nodeLimit = kPathSolverNodeLimit;
    double timeBudgetSeconds = kPathSolverTimeBudget; // 0 or less: no time limit
    // Checked while searching, for example by a hint that the player no longer waits for.
    const std::atomic<bool>* cancel = nullptr;
    PathSearchOrder order = PathSearchOrder::MostConstrainedFirst;
};

// Solves `level` over the cells of its map from level.start; blockCount is not read. A start that
// is not a cell, or a map whose size is not width x height, has no path.
PathSolveResult SolvePath(const GameBoardDefinition& level, std::uint64_t nodeLimit = kPathSolverNodeLimit,
                          PathSearchOrder order = PathSearchOrder::MostConstrainedFirst);
PathSolveResult SolvePath(const GameBoardDefinition& level, const PathSolveOptions& options);

// Whether `path` is a solution: it starts at level.start, moves one orthogonal step at a time,
// never repeats a cell, stays on cells and visits every cell.
bool PathCoversLevel(const GameBoardDefinition& level, const std::vector<Engine::Int2>& path);

} // namespace Tolvane
