// Start-up cost of the content made in code: every sprite and every sound; and what the streamed
// music costs the audio callback while it plays.
#include "bench/support/AllocCounter.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/StreamReader.h"
#include "game/Sounds.h"
#include "game/Sprites.h"

#include <benchmark/benchmark.h>
#include <chrono>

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

// All of it (the music only sets up its streams).
void BM_MakeAllContent(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(Tolvane::MakeGameSprites());
        benchmark::DoNotOptimize(Tolvane::MakeGameSounds());
    }
}
BENCHMARK(BM_MakeAllContent)->Unit(benchmark::kMillisecond)->UseRealTime();

// One music track read as the device's callback does, 512 frames (10.7 ms) a block: time per block,
// its share of one core, and heap allocations while mixing (must be 0).
void BM_MixStreamedTrack(benchmark::State& state) {
    constexpr int kBlockFrames = 512;
    const auto tracks = Tolvane::MakeMusicTracks();
    const Engine::AudioClipPtr& clip = tracks[static_cast<std::size_t>(state.range(0))].clip;
    Engine::StreamReader reader(*clip->Stream(), clip->Channels());
    Engine::Mixer mixer;
    Engine::MixCommand c;
    c.type = Engine::MixCommand::Type::Start;
    c.generation = 1;
    c.clip = clip.get();
    c.stream = &reader;
    c.step = Engine::Mixer::kUnityStep;
    c.gain = 0.55f;
    c.flag = true;
    mixer.Send(c);
    std::vector<float> out(2 * kBlockFrames);
    mixer.Mix(out.data(), kBlockFrames);
    const std::uint64_t allocations = Bench::AllocationCount();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        mixer.Mix(out.data(), kBlockFrames);
        benchmark::DoNotOptimize(out.data());
    }
    const double ns = static_cast<double>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                              std::chrono::steady_clock::now() - start)
                                              .count()) /
                      static_cast<double>(state.iterations());
    state.counters["allocs"] = static_cast<double>(Bench::AllocationCount() - allocations);
    state.counters["ns_per_block"] = ns;
    state.counters["core_pct"] = ns / (1e9 * kBlockFrames / Engine::Mixer::kSampleRate) * 100.0;
    state.SetLabel(clip->Name());
}
BENCHMARK(BM_MixStreamedTrack)->Arg(0)->Arg(1);

} // namespace

BENCHMARK_MAIN();
