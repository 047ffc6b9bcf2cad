// Speed of the level checks: the exact solver on the shipped pack's largest level, `verify` of the
// whole pack (load plus solve; target under 1 s), hard 8 x 10 boards, seeded random boards from
// 8 x 10 to 16 x 16 (targets: every board up to 12 x 12 decided within 1 s, up to 16 x 16 within
// 10 s), generating a pack, and the shipped pack's difficulty curve band by band.

#include "pathpuzzle/LevelDifficulty.h"
#include "pathpuzzle/LevelGenerator.h"
#include "pathpuzzle/LevelPack.h"
#include "pathpuzzle/PathSolver.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>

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

// Random boards of one size, holes at up to a fifth of the cells, a random start: solved or refuted
// one after the other; the first boards of the longer runs are those of the shorter ones. Counters:
// the worst board's time, nodes and number (from 0), the mean nodes, and how many were left
// undecided by the 10 s budget.
void BM_RandomBoards(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    const int boards = static_cast<int>(state.range(2));
    double worstSeconds = 0.0;
    double worstNodes = 0.0;
    int worstBoard = 0;
    double totalNodes = 0.0;
    int undecided = 0;
    int solved = 0;
    for (auto _ : state) {
        std::mt19937 random(static_cast<unsigned>(width * 100 + height));
        for (int b = 0; b < boards; ++b) {
            GameBoardDefinition level;
            level.width = width;
            level.height = height;
            const int area = width * height;
            level.map.assign(static_cast<std::size_t>(area), 1);
            for (int i = static_cast<int>(random() % static_cast<unsigned>(area / 5 + 1)); i > 0; --i)
                level.map[random() % static_cast<unsigned>(area)] = 0;
            const int s = static_cast<int>(random() % static_cast<unsigned>(area));
            level.map[static_cast<std::size_t>(s)] = 1;
            level.start = {s % width, s / width};
            level.blockCount = level.CountBlocks();
            const auto result = SolvePath(level, PathSolveOptions{});
            if (result.seconds > worstSeconds)
                worstBoard = b;
            worstSeconds = std::max(worstSeconds, result.seconds);
            worstNodes = std::max(worstNodes, static_cast<double>(result.nodes));
            totalNodes += static_cast<double>(result.nodes);
            undecided += result.status == PathSolveStatus::GaveUp;
            solved += result.status == PathSolveStatus::Solved;
        }
    }
    state.counters["boards"] = boards;
    state.counters["solved"] = solved;
    state.counters["undecided"] = undecided;
    state.counters["worst_s"] = worstSeconds;
    state.counters["worst_nodes"] = worstNodes;
    state.counters["worst_board"] = worstBoard;
    state.counters["mean_nodes"] = totalNodes / boards;
}
// 40 boards of each size, then 1000 (about 1 in 40 boards was a hard one for plain search).
BENCHMARK(BM_RandomBoards)
    ->Args({8, 10, 40})
    ->Args({8, 10, 1000})
    ->Args({10, 10, 40})
    ->Args({10, 10, 1000})
    ->Args({10, 12, 40})
    ->Args({10, 12, 1000})
    ->Args({12, 12, 40})
    ->Args({12, 12, 1000})
    ->Args({14, 14, 40})
    ->Args({14, 14, 1000})
    ->Args({16, 16, 40})
    ->Args({16, 16, 1000})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

void BM_GeneratePack(benchmark::State& state) {
    LevelGeneratorOptions options; // a small pack: 60 levels in two bands, 3x3 to 6x8
    options.count = 60;
    options.maxSize = {6, 8};
    for (auto _ : state)
        benchmark::DoNotOptimize(GenerateLevels(options).data());
}
BENCHMARK(BM_GeneratePack)->Unit(benchmark::kMillisecond)->Iterations(1);

// The shipped pack's difficulty curve: one run per band, with its mean score, its share of unique
// levels and of levels the fewest-exits rule solves.
void BM_DifficultyCurve(benchmark::State& state) {
    const auto& bands = Pack().bands;
    const auto b = static_cast<std::size_t>(state.range(0));
    if (b >= bands.size()) {
        state.SkipWithError("the pack has fewer bands");
        return;
    }
    double score = 0.0;
    int unique = 0;
    int habit = 0;
    for (auto _ : state) {
        score = 0.0;
        unique = habit = 0;
        for (int i = bands[b].first; i < bands[b].first + bands[b].count; ++i) {
            const auto d = MeasureDifficulty(Pack().levels[static_cast<std::size_t>(i)]);
            score += d.score / bands[b].count;
            unique += !d.capped && d.solutions == 1;
            habit += d.fewestExits > 0.0;
        }
    }
    state.SetLabel(bands[b].name);
    state.counters["mean_score"] = score;
    state.counters["unique"] = unique;
    state.counters["fewest_exits_solves"] = habit;
}
BENCHMARK(BM_DifficultyCurve)->DenseRange(0, 9)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
