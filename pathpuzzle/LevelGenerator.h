#pragma once
// Level generator: makes packs of path-puzzle levels in bands of rising difficulty, each level
// proven solvable by the exact solver and measured (LevelDifficulty).
//
// Candidates are rectangles with holes shaped like a designer's (walls, pockets, notches from the
// edge, single cells, often mirrored) and a start cell; a band keeps the candidates that pass its
// rules (from the third band on the fewest-exits habit must fail; from the middle of the pack on at
// most a few solutions, in the last four bands exactly one), picks a run whose scores start where the
// previous band's middle was, and plays them easiest first. Board sizes grow over the pack. The
// same options always give the same pack, however many threads measure the candidates.

#include "blockpuzzle/GameBoardDefinition.h"
#include "engine/core/Types.h"
#include "pathpuzzle/LevelPack.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Tolvane {

struct LevelGeneratorOptions {
    int count = 120;
    std::uint32_t seed = 1;
    Engine::Int2 minSize{3, 3};  // width x height of the first levels
    Engine::Int2 maxSize{8, 10}; // width x height of the last levels
    int bandSize = 30;           // levels per band (the last band takes what is left)
    bool tutorial = false;       // open with the hand-made tutorial levels (LevelTutorial)
    int threads = 1;             // threads measuring candidates; does not change the pack
    // Told about each band when it is done (a line of text), when set.
    std::function<void(const std::string&)> progress;
};

struct GeneratedPack {
    std::vector<GameBoardDefinition> levels;
    std::vector<LevelBand> bands;
};

// Why `options` cannot be generated (a message naming the option), or empty when they can.
std::string CheckGeneratorOptions(const LevelGeneratorOptions& options);

// The levels and bands for `options`, levels named "001", "002", ...; the options must pass
// CheckGeneratorOptions.
GeneratedPack GeneratePack(const LevelGeneratorOptions& options);
// Puts levels first .. end - 1 in order of difficulty score, easiest first (stable). The generator
// does this for the last four bands, which share their rules, so they rise as one run.
void SortByDifficulty(std::vector<GameBoardDefinition>& levels, int first, int end);
// GeneratePack(options).levels.
std::vector<GameBoardDefinition> GenerateLevels(const LevelGeneratorOptions& options);

} // namespace Tolvane
