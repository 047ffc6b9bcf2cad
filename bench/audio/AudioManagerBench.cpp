// Heap allocations of playing effects by name through the audio service's source pool.

#include "audio/AudioManager.h"
#include "bench/support/AllocCounter.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/Prefs.h"

#include <benchmark/benchmark.h>

using namespace Engine;
using namespace Tolvane;

namespace {

void BM_PlayWithPoolOf8(benchmark::State& state) {
    Runtime rt;
    AudioSystem system;
    rt.AddSubsystem(&system);
    Prefs::DeleteAll();
    AudioManager* audio = nullptr;
    {
        Runtime::BuildScope scope(rt);
        audio = rt.CreateObject("audio")->AddComponent<AudioManager>();
        audio->poolSize = 8;
        // Short clips, so sources free up between frames.
        audio->audioClips = {{"drop", AudioClip::Create("drop", std::vector<float>(480, 0.1f))},
                             {"coin", AudioClip::Create("coin", std::vector<float>(240, 0.1f))}};
    }
    rt.Step(0.02f);
    std::uint64_t allocs = 0;
    std::int64_t plays = 0;
    for (auto _ : state) {
        const std::uint64_t before = Bench::AllocationCount();
        for (int i = 0; i < 8; ++i)
            audio->play(i % 2 ? "drop" : "coin");
        allocs += Bench::AllocationCount() - before;
        plays += 8;
        state.PauseTiming();
        rt.Step(0.02f); // the clips end; the sources are free again
        state.ResumeTiming();
    }
    rt.RemoveSubsystem(&system);
    state.counters["allocs_per_play"] = static_cast<double>(allocs) / static_cast<double>(plays);
}
BENCHMARK(BM_PlayWithPoolOf8);

} // namespace

BENCHMARK_MAIN();
