#pragma once
// Level generator: makes packs of path-puzzle levels, each proven solvable by the exact solver.
//
// A level is a rectangle with holes scattered at random and a random start cell; candidates that
// the solver cannot cover are drawn again. Board sizes grow one row or column at a time from the
// smallest to the largest over the pack, and levels of one size are ordered by how much trial and
// error a plain search needs for them.

#include "blockpuzzle/GameBoardDefinition.h"
#include "engine/core/Types.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Tolvane {

struct LevelGeneratorOptions {
    int count = 120;
    std::uint32_t seed = 1;
    Engine::Int2 minSize{3, 3};  // width x height of the first levels
    Engine::Int2 maxSize{8, 10}; // width x height of the last levels
};

// Why `options` cannot be generated (a message naming the option), or empty when they can.
std::string CheckGeneratorOptions(const LevelGeneratorOptions& options);

// The levels for `options`, named "001", "002", ...; the same options always give the same
// levels. The options must pass CheckGeneratorOptions.
std::vector<GameBoardDefinition> GenerateLevels(const LevelGeneratorOptions& options);

} // namespace Tolvane
