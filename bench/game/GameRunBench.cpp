// The whole game, headless, as the executable runs it (content, scene, host, bots, drawing):
//  - BM_StartToFirstFrame: from nothing to the first drawn frame. Target <= 100 ms headless (with
//    a display, DISPLAY set: a window, target <= 200 ms). Process loading is not included; the
//    script bench/scripts/idle_footprint.sh shows the whole process.
//  - BM_BlockAutoplayFrame / BM_PathAutoplayFrame: one frame of a bot playing, drawn by the
//    software rasteriser. Time target <= 1.5 ms a frame (block); process_cpu_ms is the CPU of all
//    threads a frame (the picture is drawn in bands on several); redrawn_% the share of the frame's
//    pixels drawn again (the rest is kept from the frame before). Counters: heap allocations per
//    frame on the game's thread, C libraries' malloc included (median and worst over the run) and
//    the share of frames that allocate nothing; target 0 in every steady frame (a drop or a level
//    load may allocate). TOLVANE_ALLOC_TRACE=1 prints where the frames allocate;
//    TOLVANE_ALLOC_FRAMES=<prefix> writes each frame's count, one a line, to <prefix>block.txt and
//    <prefix>path.txt (to see which frames allocate: drops and level loads come in bursts).

#include "app/AppHost.h"
#include "bench/support/AllocCounter.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/render/HeadlessTarget.h"
#include "engine/render/Renderer.h"
#include "game/BlockAutoplay.h"
#include "game/GameContent.h"
#include "game/GameScene.h"
#include "game/PathAutoplay.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

using namespace Tolvane;

namespace {

Engine::AppLoopOptions Options(bool allowWindow) {
    Engine::AppLoopOptions o;
    o.display.headless = !(allowWindow && std::getenv("DISPLAY"));
    return o;
}

struct Game {
    Engine::PrefsStore prefs; // in memory
    Engine::Prefs::Scope prefsScope{prefs};
    GameContent content;
    std::unique_ptr<Engine::Runtime> rt;
    std::unique_ptr<AppHost> host;
    std::FILE* quiet = std::fopen("/dev/null", "w");

    Game(const std::string& start, bool allowWindow) {
        Engine::Random::InitState(7);
        std::vector<std::string> errors, warnings;
        if (!LoadGameContent(TOLVANE_LEVELS_FILE, TOLVANE_PIECES_FILE, content, errors, warnings))
            std::abort();
        rt = std::make_unique<Engine::Runtime>();
        rt->AddSubsystem(&prefs);
        host = std::make_unique<AppHost>(*rt, Options(allowWindow));
        GameSceneOptions scene;
        scene.startState = start == "path"    ? kPathPuzzleState
                           : start == "block" ? kBlockPuzzleState
                                              : kMainMenuState;
        RegisterGameScene(*rt, content, scene);
        rt->LoadSceneNow(kGameSceneName);
        if (start == "path")
            rt->CreateObject("Autoplay")->AddComponent<PathAutoplay>()->output = quiet;
        else if (start == "block")
            rt->CreateObject("Autoplay")->AddComponent<BlockAutoplay>()->output = quiet;
    }
    ~Game() {
        host.reset();
        rt->RemoveSubsystem(&prefs);
        rt.reset();
        std::fclose(quiet);
    }
    bool Frame() { return host->Loop().Frame(); }
};

// CPU of every thread (the drawing bands included) since start.
double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void BM_StartToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        auto game = std::make_unique<Game>("menu", true);
        game->Frame();
        state.PauseTiming(); // tearing down (and the music still being made) is not start-up
        game.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

void WriteFrameCounts(const std::vector<std::uint64_t>& perFrame, const char* start) {
    const char* prefix = std::getenv("TOLVANE_ALLOC_FRAMES");
    if (!prefix)
        return;
    const std::string path = std::string(prefix) + start + ".txt";
    std::FILE* f = std::fopen(path.c_str(), "w");
    if (!f) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return;
    }
    for (std::uint64_t n : perFrame)
        std::fprintf(f, "%llu\n", static_cast<unsigned long long>(n));
    std::fclose(f);
}

void AutoplayFrames(benchmark::State& state, const char* start) {
    Game game(start, false);
    for (int i = 0; i < 120; ++i) // past the scene's opening
        game.Frame();
    std::vector<std::uint64_t> perFrame;
    perFrame.reserve(static_cast<std::size_t>(state.max_iterations));
    const bool trace = Bench::AllocationTraceWanted();
    auto* target = dynamic_cast<Engine::HeadlessTarget*>(&game.host->Loop().GetRenderer().Target());
    const long long drawnBefore = target ? target->PixelsDrawn() : 0;
    const double cpuBefore = ProcessCpuSeconds();
    for (auto _ : state) {
        const std::uint64_t before = Bench::ThreadHeapCount();
        Bench::TraceAllocations(trace);
        const bool running = game.Frame();
        Bench::TraceAllocations(false);
        if (!running) {
            state.SkipWithError("the game quit");
            break;
        }
        perFrame.push_back(Bench::ThreadHeapCount() - before);
    }
    const double cpu = ProcessCpuSeconds() - cpuBefore;
    if (trace)
        Bench::PrintAllocationSites(40);
    if (perFrame.empty())
        return;
    WriteFrameCounts(perFrame, start);
    state.counters["process_cpu_ms"] = 1000.0 * cpu / static_cast<double>(perFrame.size());
    if (target) {
        const Engine::Int2 size = target->PixelSize();
        state.counters["redrawn_%"] =
            100.0 * static_cast<double>(target->PixelsDrawn() - drawnBefore) /
            (static_cast<double>(size.x) * size.y * static_cast<double>(perFrame.size()));
    }
    std::vector<std::uint64_t> sorted = perFrame;
    std::sort(sorted.begin(), sorted.end());
    state.counters["allocs_median"] = static_cast<double>(sorted[sorted.size() / 2]);
    state.counters["allocs_max"] = static_cast<double>(sorted.back());
    state.counters["zero_alloc_frames_%"] =
        100.0 * static_cast<double>(std::count(perFrame.begin(), perFrame.end(), 0u)) /
        static_cast<double>(perFrame.size());
}

void BM_BlockAutoplayFrame(benchmark::State& state) {
    AutoplayFrames(state, "block");
}
BENCHMARK(BM_BlockAutoplayFrame)->Unit(benchmark::kMillisecond)->Iterations(2000);

void BM_PathAutoplayFrame(benchmark::State& state) {
    AutoplayFrames(state, "path");
}
BENCHMARK(BM_PathAutoplayFrame)->Unit(benchmark::kMillisecond)->Iterations(2000);

} // namespace

BENCHMARK_MAIN();
