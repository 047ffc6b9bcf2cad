// Heap allocations per frame of the labels that change every frame: a balance counting to a new
// value, and the bonus countdown. Both should allocate nothing once running.

#include "bench/support/AllocCounter.h"
#include "economy/BankLabel.h"
#include "economy/BankManager.h"
#include "economy/BonusButton.h"
#include "engine/app/Application.h"
#include "engine/core/Runtime.h"
#include "engine/culture/Culture.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/ui/Text.h"
#include "scores/PlayerStats.h"

#include <benchmark/benchmark.h>

#include <chrono>

using namespace Engine;
using namespace Tolvane;

namespace {

void BM_BankLabelCounting(benchmark::State& state) {
    Culture::SetCurrent("en-US");
    PrefsStore store;
    // The store is declared first, so it outlives the scope that refers to it.
    Prefs::Scope prefs(store);
    Runtime rt;
    BankLabel* label = nullptr;
    {
        Runtime::BuildScope scope(rt);
        rt.CreateObject("Stats")->AddComponent<PlayerStats>();
        rt.CreateObject("Bank")->AddComponent<BankManager>();
        SceneObject* obj = rt.CreateObject("Balance");
        obj->AddComponent<UI::Text>();
        label = obj->AddComponent<BankLabel>();
    }
    int target = 1000000;
    BankManager::SetBank(target);
    // 60 steps of 0.02 s, 1.2 s in all, run before anything is counted, which keeps first-use
    // growth out of the result.
    for (int i = 0; i < 60; ++i)
        rt.Step(0.02f);
    std::uint64_t allocs = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        // Idle frames after a finished count would pull the average down, so a new count starts at
        // once. The target flips from 1000000 to 2500 and back, so each new balance differs from
        // the last.
        if (!label->Counting()) {
            state.PauseTiming();
            target = target == 1000000 ? 2500 : 1000000;
            BankManager::SetBank(target); // a new count (the prefs write may allocate)
            state.ResumeTiming();
        }
        // Read after any SetBank above, so only allocations made by the frame step are summed.
        const std::uint64_t before = Bench::AllocationCount();
        rt.Step(0.02f);
        allocs += Bench::AllocationCount() - before;
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(frames);
}
BENCHMARK(BM_BankLabelCounting);

void BM_BonusButtonCountdown(benchmark::State& state) {
    Culture::SetCurrent("en-US");
    PrefsStore store;
    Prefs::Scope prefs(store);
    std::chrono::system_clock::time_point now = std::chrono::sys_days{std::chrono::December / 22 / 2026};
    // The lambda holds now by reference, so adding to now in the loop moves the application's time
    // on without waiting.
    Application::SetClock([&now] { return now; });
    Runtime rt;
    BonusSystem::BonusButton* button = nullptr;
    {
        Runtime::BuildScope scope(rt);
        SceneObject* obj = rt.CreateObject("Bonus");
        auto* text = obj->AddComponent<UI::Text>();
        button = obj->AddComponent<BonusSystem::BonusButton>();
        button->bonusAmount = 100;
        button->bonusTime = 1e9f; // counts down for the whole run
        button->label = text;
    }
    // Comes after the clock is replaced and the button's amount and time are set.
    button->ResetBonusTimer();
    rt.Step(1.0f / 60.0f);
    std::uint64_t allocs = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        // The clock moves independently of the 1/60 s frame step: a quarter second per pass adds
        // up to a full second every fourth frame, and the 1e9 s set above would last 4e9 passes.
        now += std::chrono::milliseconds(250);
        const std::uint64_t before = Bench::AllocationCount();
        rt.Step(1.0f / 60.0f);
        allocs += Bench::AllocationCount() - before;
        ++frames;
    }
    // The installed lambda refers to a local of this function, so it has to be replaced before the
    // return; a later clock read would otherwise use a dead variable.
    Application::SetClock({});
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(frames);
}
BENCHMARK(BM_BonusButtonCountdown);

} // namespace

BENCHMARK_MAIN();
