#pragma once
// How hard a path-puzzle level is for a person, measured rather than guessed:
// - the number of solutions from the start (counted exactly up to a cap);
// - the chance that a random scribble (each step to a free neighbour drawn uniformly, never back
//   onto the path, until stuck) covers the level;
// - the chance that the rule "step to the free neighbour with the fewest free exits", ties drawn
//   at random, covers it without ever going back;
// - the traps of the easiest line: a player who only makes the moves plain reasoning allows (no
//   dead end left behind, corridors taken whole, colours balanced, no region cut off; the checks of
//   PathCoverState) meets points where more than one move looks fine but some of them fail. The
//   fewest such points on any solution is `traps`; `forcedRun` is how many steps from the start
//   need no choice at all.
// All of it comes from one walk over the states (visited cells + head), each state once: the
// scribble's chance of finishing from a state does not depend on how it was reached.
// `score` folds them into one number for ordering levels (higher is harder).

#include "blockpuzzle/GameBoardDefinition.h"

#include <cstdint>
#include <vector>

namespace Tolvane {

struct LevelDifficultyOptions {
    std::uint64_t solutionCap = 1000;    // counting stops being exact here
    std::uint64_t stateBudget = 400'000; // states visited before the count is given up as capped
};

struct LevelDifficulty {
    int cells = 0;
    std::uint64_t solutions = 0; // exact when !capped, else a lower bound (at least `cap` or budget hit)
    bool capped = false;
    std::uint64_t cap = 0;    // the cap in force
    double scribble = 0.0;    // exact when !capped, else a lower bound
    double fewestExits = 0.0; // exact when fewestExitsExact, else a lower bound
    bool fewestExitsExact = true;
    int traps = 0;     // -1 when there is no solution
    int forcedRun = 0; // steps from the start before the first real choice
    double score = 0.0;
};

LevelDifficulty MeasureDifficulty(const GameBoardDefinition& level,
                                  const LevelDifficultyOptions& options = {});

// The single number of `d` for ordering (also stored in d.score by MeasureDifficulty).
double DifficultyScore(const LevelDifficulty& d);

// Spearman's rank correlation of `values` with their order (1 = strictly rising).
double RankCorrelationWithOrder(const std::vector<double>& values);

} // namespace Tolvane
