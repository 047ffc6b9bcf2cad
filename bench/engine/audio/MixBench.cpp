// Cost of mixing: 16 playing sources in 10 ms blocks (what the audio callback does every 10 ms),
// as time per block, share of one core, and heap allocations while mixing (must be 0).

#include "bench/support/AllocCounter.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/Synth.h"
#include "engine/core/Runtime.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <vector>

using namespace Engine;

namespace {
constexpr int kSources = 16;
constexpr int kBlockFrames = Mixer::kSampleRate / 100; // 10 ms

AudioClipPtr MusicLikeClip(int i) {
    Tone t;
    t.wave = static_cast<Waveform>(i % 5);
    t.frequency = 110.0f * static_cast<float>(i + 1);
    t.duration = 1.0f + 0.1f * static_cast<float>(i);
    t.volume = 0.05f;
    return Synth(static_cast<std::uint32_t>(i)).MakeTone("bench", t);
}

// Time per 10 ms block, its share of one core in percent, and allocations made while mixing.
struct Meter {
    std::uint64_t allocations = Bench::AllocationCount();
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();

    void Report(benchmark::State& state) const {
        const auto allocated = Bench::AllocationCount() - allocations; // before the counters allocate
        const double ns = static_cast<double>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                                  std::chrono::steady_clock::now() - start)
                                                  .count()) /
                          static_cast<double>(state.iterations());
        state.counters["ns_per_block"] = ns;
        state.counters["core_pct"] = ns / 1e7 * 100.0;
        state.counters["allocs"] = static_cast<double>(allocated);
    }
};

void MixSixteenVoices(benchmark::State& state, float pitch) {
    Mixer mixer;
    std::vector<AudioClipPtr> clips;
    for (int i = 0; i < kSources; ++i) {
        clips.push_back(MusicLikeClip(i));
        MixCommand c;
        c.type = MixCommand::Type::Start;
        c.voice = static_cast<std::uint16_t>(i);
        c.generation = 1;
        c.clip = clips.back().get();
        c.step = Mixer::StepFor(pitch, clips.back()->SampleRate());
        c.gain = 0.8f;
        c.flag = true;
        mixer.Send(c);
    }
    std::vector<float> out(2 * kBlockFrames);
    mixer.Mix(out.data(), kBlockFrames);
    const Meter meter;
    for (auto _ : state) {
        mixer.Mix(out.data(), kBlockFrames);
        benchmark::DoNotOptimize(out.data());
    }
    meter.Report(state);
}

void BM_Mix16Voices(benchmark::State& state) {
    MixSixteenVoices(state, 1.0f);
}
void BM_Mix16PitchedVoices(benchmark::State& state) {
    MixSixteenVoices(state, 1.25f);
}

// The same through sources, mixed on the calling thread, with a volume change per block (a fade).
// (The headless clock itself mixes nothing: it only moves the voices on.)
void BM_Sources16Mixed(benchmark::State& state) {
    AudioSystem audio;
    Runtime rt;
    rt.AddSubsystem(&audio);
    std::vector<AudioSource*> sources;
    for (int i = 0; i < kSources; ++i) {
        auto* src = rt.CreateObject("s")->AddComponent<AudioSource>();
        src->SetClip(MusicLikeClip(i));
        src->SetLoop(true);
        src->Play();
        sources.push_back(src);
    }
    audio.MixForTest(kBlockFrames);
    float volume = 1.0f;
    const Meter meter;
    for (auto _ : state) {
        volume = volume > 0.5f ? volume - 0.001f : 1.0f;
        sources[0]->SetVolume(volume);
        benchmark::DoNotOptimize(audio.MixForTest(kBlockFrames).data());
    }
    meter.Report(state);
}

// Starting an effect on the main thread: a one-shot played and mixed to its end.
void BM_PlayOneShot(benchmark::State& state) {
    AudioSystem audio;
    Runtime rt;
    rt.AddSubsystem(&audio);
    auto* src = rt.CreateObject("sfx")->AddComponent<AudioSource>();
    const AudioClipPtr click = AudioClip::Create("click", std::vector<float>(kBlockFrames, 0.1f));
    const std::uint64_t before = Bench::AllocationCount();
    for (auto _ : state) {
        src->PlayOneShot(click);
        audio.Advance(0.01);
    }
    state.counters["allocs"] = static_cast<double>(Bench::AllocationCount() - before);
}
} // namespace

BENCHMARK(BM_Mix16Voices);
BENCHMARK(BM_Mix16PitchedVoices);
BENCHMARK(BM_Sources16Mixed);
BENCHMARK(BM_PlayOneShot);
BENCHMARK_MAIN();
