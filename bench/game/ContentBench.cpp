// Start-up cost of the content made in code: every sprite and every sound.
#include "game/Sounds.h"
#include "game/Sprites.h"

#include <benchmark/benchmark.h>

namespace {

void BM_MakeGameSprites(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(Tolvane::MakeGameSprites());
}
BENCHMARK(BM_MakeGameSprites)->Unit(benchmark::kMillisecond);

void BM_MakeEffectSounds(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(Tolvane::MakeEffectSounds());
}
BENCHMARK(BM_MakeEffectSounds)->Unit(benchmark::kMillisecond);

void BM_MakeMusicTracks(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(Tolvane::MakeMusicTracks());
}
BENCHMARK(BM_MakeMusicTracks)->Unit(benchmark::kMillisecond)->UseRealTime();

// All of it, waiting for the music too (the game itself makes the music on a worker after start-up).
void BM_MakeAllContent(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(Tolvane::MakeGameSprites());
        benchmark::DoNotOptimize(Tolvane::MakeGameSounds());
    }
}
BENCHMARK(BM_MakeAllContent)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
