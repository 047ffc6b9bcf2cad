// Frame-step cost of the engine core and heap allocations in steady-state frames.

#include "bench/support/AllocCounter.h"
#include "engine/core/Runtime.h"
#include "engine/core/Signal.h"

#include <benchmark/benchmark.h>

using namespace Engine;

namespace {
constexpr float kDt = 1.0f / 60.0f;

struct Spinner : Component {
    float angle = 0.0f;
    void Update() override { angle += 0.5f; }
};

// Its routine never ends: it goes through three kinds of wait in turn, then fires the signal.
struct Waiter : Component {
    Signal<int>* signal = nullptr;
    int sum = 0;
    void Hit(int v) { sum += v; }
    Routine Loop() {
        for (;;) {
            co_await NextFrame();
            co_await WaitForSeconds(0.05f);
            co_await NextPhysicsStep();
            // All waiters listen to the same signal, so one call runs Hit on each of them: with 50
            // waiters, one round by each makes 50 x 50 = 2500 calls.
            signal->Invoke(1);
        }
    }
};

void BuildScene(Runtime& rt, int objects) {
    Runtime::BuildScope scope(rt);
    SceneObject* parent = nullptr;
    // i = 0 creates the first group, so parent is set before a cell needs it. 2000 cells bring 200
    // groups, 2200 objects in all.
    for (int i = 0; i < objects; ++i) {
        // Shallow groups of ten, like a board of cells under a parent.
        if (i % 10 == 0)
            parent = rt.CreateObject("group");
        rt.CreateObject("cell", parent)->AddComponent<Spinner>();
    }
}

void BM_FrameStep2000Objects(benchmark::State& state) {
    Runtime rt;
    BuildScene(rt, 2000);
    for (int i = 0; i < 10; ++i)
        rt.Step(kDt);
    for (auto _ : state)
        rt.Step(kDt);
    // The rate is frames per second and the inversion makes it seconds per frame: 500 frames in 1
    // s give 0.002.
    state.counters["ns_per_frame"] = benchmark::Counter(
        static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameStep2000Objects)->Unit(benchmark::kMicrosecond);

void BM_SteadyStateAllocations(benchmark::State& state) {
    Runtime rt;
    BuildScene(rt, 2000);
    Signal<int> signal;
    std::vector<Waiter*> waiters;
    for (int i = 0; i < 50; ++i) {
        auto* w = rt.CreateObject("waiter")->AddComponent<Waiter>();
        w->signal = &signal;
        signal.AddListener(w, &Waiter::Hit);
        waiters.push_back(w);
    }
    // A separate loop, so all 50 waiters have subscribed before the first routine starts.
    for (auto* w : waiters)
        w->StartRoutine(w->Loop());
    // 120 frames are 2 s of scene time, so the 0.05 s waits have come round many times before
    // counting begins.
    for (int i = 0; i < 120; ++i)
        rt.Step(kDt);
    const std::uint64_t before = Bench::AllocationCount();
    std::uint64_t frames = 0;
    for (auto _ : state) {
        rt.Step(kDt);
        ++frames;
    }
    const std::uint64_t allocations = Bench::AllocationCount() - before;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}
BENCHMARK(BM_SteadyStateAllocations)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
