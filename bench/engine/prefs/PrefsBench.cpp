// Cost of the end-of-frame commit of a frame that wrote 100 keys, on a real file (WAL,
// synchronous=FULL, so each commit includes one fsync of the log).

#include "bench/support/AllocCounter.h"
#include "engine/prefs/PrefsStore.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

using namespace Engine;

namespace {

// Times EndFrame on a store inside a fresh temporary directory. Each iteration writes the same 100
// keys with the timer paused, then resumes it for the commit alone. The directory object is
// declared before the store, so on return the store is destroyed first and its files are removed
// after it.
class BenchDir {
public:
    BenchDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "tolvane-prefs-bench-XXXXXX").string();
        // mkdtemp replaces the Xs in place, so pattern holds the real directory name only once the
        // call succeeds.
        if (::mkdtemp(pattern.data()))
            m_path = pattern;
    }
    ~BenchDir() {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

void BM_EndFrameCommit100Keys(benchmark::State& state) {
    BenchDir dir;
    PrefsStore store(dir.Path() / "prefs.db");
    if (!store.IsPersistent()) {
        state.SkipWithError("cannot open the store");
        return;
    }
    std::vector<std::string> keys;
    for (int i = 0; i < 100; ++i)
        keys.push_back("bench.key." + std::to_string(i));
    std::int32_t frame = 0;
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The rising number gives every key a value that differs from the previous iteration's.
        ++frame;
        for (const auto& key : keys)
            store.SetInt(key, frame);
        // Read after the writes, so allocations made by SetInt are not counted.
        const std::uint64_t before = Bench::AllocationCount();
        state.ResumeTiming();
        store.EndFrame();
        allocations += Bench::AllocationCount() - before;
    }
    // One commit is expected per iteration, so the two totals must match.
    if (store.CommitCount() != static_cast<std::uint64_t>(frame))
        state.SkipWithError("a commit failed");
    state.counters["allocs/commit"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_EndFrameCommit100Keys)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
