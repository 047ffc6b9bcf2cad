// Speed of the level checks: the exact solver on the shipped pack's largest level, `verify` of the
// whole pack (load plus solve; target under 1 s), hard 8 x 10 boards, and generating a pack.

#include "pathpuzzle/LevelGenerator.h"
#include "pathpuzzle/LevelPack.h"
#include "pathpuzzle/PathSolver.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

using namespace Tolvane;

namespace {

const LevelPackLoad& Pack() {
    static const LevelPackLoad load = LoadLevelPack(TOLVANE_LEVELS_FILE);
    if (!load.Ok())
        std::abort();
    return load;
}

void BM_SolveLargestLevel(benchmark::State& state) {
    const GameBoardDefinition* largest = &Pack().levels.front();
    for (const auto& level : Pack().levels)
        if (level.CountBlocks() >= largest->CountBlocks())
            largest = &level;
    std::uint64_t nodes = 0;
    for (auto _ : state) {
        const auto result = SolvePath(*largest);
        nodes = result.nodes;
        benchmark::DoNotOptimize(result.path.data());
    }
    state.counters["cells"] = largest->CountBlocks();
    state.counters["nodes"] = static_cast<double>(nodes);
}
BENCHMARK(BM_SolveLargestLevel)->Unit(benchmark::kMicrosecond);

// What `tolvane-levels verify` does: read, check and solve every level.
void BM_VerifyPack(benchmark::State& state) {
    std::size_t levels = 0;
    for (auto _ : state) {
        const auto load = LoadLevelPack(TOLVANE_LEVELS_FILE);
        for (const auto& level : load.levels)
            if (SolvePath(level).status != PathSolveStatus::Solved)
                state.SkipWithError("a shipped level has no path");
        levels = load.levels.size();
    }
    state.counters["levels"] = static_cast<double>(levels);
}
BENCHMARK(BM_VerifyPack)->Unit(benchmark::kMillisecond);

// An 8 x 10 level from text rows, top row first.
GameBoardDefinition Board(const char* const (&rows)[10]) {
    GameBoardDefinition level;
    level.width = 8;
    level.height = 10;
    level.map.assign(80, 0);
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 8; ++x) {
            const char c = rows[9 - y][x];
            level.map[static_cast<std::size_t>(x + y * 8)] = c != '.';
            if (c == 'S')
                level.start = {x, y};
        }
    }
    level.blockCount = level.CountBlocks();
    return level;
}

void SolveBoard(benchmark::State& state, const GameBoardDefinition& level, PathSolveStatus expected) {
    std::uint64_t nodes = 0;
    for (auto _ : state) {
        const auto result = SolvePath(level);
        if (result.status != expected)
            state.SkipWithError("unexpected answer");
        nodes = result.nodes;
    }
    state.counters["nodes"] = static_cast<double>(nodes);
}

// The two slowest of 300 random 8 x 10 boards with up to 20 holes: what a badly hand-made level
// may cost `verify` (the shipped levels need far less).
void BM_RefuteHardBoard(benchmark::State& state) {
    SolveBoard(state,
               Board({"########", "####.###", "#..#####", "#####.##", "########", "########", "####S###",
                      "#####.##", "########", ".#######"}),
               PathSolveStatus::Unsolvable);
}
BENCHMARK(BM_RefuteHardBoard)->Unit(benchmark::kMillisecond);

void BM_SolveHardBoard(benchmark::State& state) {
    SolveBoard(state,
               Board({"########", "####..##", "########", ".#######", "######.#", "##S#####", "########",
                      "########", "########", "#####.##"}),
               PathSolveStatus::Solved);
}
BENCHMARK(BM_SolveHardBoard)->Unit(benchmark::kMillisecond);

void BM_GeneratePack(benchmark::State& state) {
    LevelGeneratorOptions options; // the shipped pack's settings: 120 levels, 3x3 to 8x10
    for (auto _ : state)
        benchmark::DoNotOptimize(GenerateLevels(options).data());
}
BENCHMARK(BM_GeneratePack)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
