// Spawn and despawn costs of a grown pool bucket, and their heap allocations.

#include "bench/support/AllocCounter.h"
#include "engine/core/Runtime.h"
#include "pool/PoolManager.h"

#include <benchmark/benchmark.h>

using namespace Engine;
using namespace Tolvane::PoolSystem;

namespace {

struct PoolScene {
    Runtime rt;
    TemplateRef spark = MakeTemplate("Spark", nullptr);
    PoolManager* pool = nullptr;
    PoolBucket* bucket = nullptr;

    PoolScene() {
        {
            Runtime::BuildScope scope(rt);
            pool = rt.CreateObject("pool")->AddComponent<PoolManager>();
            pool->buckets.push_back(std::make_unique<PoolBucket>("Spark", spark, 100));
        }
        rt.Step(0.02f); // the pool fills its buckets on its first frame
        bucket = pool->GetBucket("Spark");
    }
};

// One spawn and one despawn of the lowest free object, with 99 of 100 objects out.
void BM_SpawnDespawnBucketOf100(benchmark::State& state) {
    PoolScene scene;
    std::vector<SceneObject*> out;
    for (int i = 0; i < 99; ++i)
        out.push_back(scene.pool->Spawn(*scene.bucket));
    const std::uint64_t before = Bench::AllocationCount();
    for (auto _ : state) {
        SceneObject* obj = scene.pool->Spawn(*scene.bucket);
        scene.pool->Despawn(obj, 0.0f);
        benchmark::DoNotOptimize(obj);
    }
    state.counters["allocs_per_pair"] =
        static_cast<double>(Bench::AllocationCount() - before) / static_cast<double>(state.iterations());
    state.counters["ns_per_pair"] = benchmark::Counter(
        static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SpawnDespawnBucketOf100);

// Spawn alone, from an empty bucket of 100 to full (despawns untimed).
void BM_SpawnOnly(benchmark::State& state) {
    PoolScene scene;
    std::vector<SceneObject*> out;
    out.reserve(100);
    std::uint64_t allocs = 0;
    for (auto _ : state) {
        const std::uint64_t before = Bench::AllocationCount();
        for (int i = 0; i < 100; ++i)
            out.push_back(scene.pool->Spawn(*scene.bucket));
        allocs += Bench::AllocationCount() - before;
        state.PauseTiming();
        for (SceneObject* obj : out)
            scene.pool->Despawn(obj, 0.0f);
        out.clear();
        state.ResumeTiming();
    }
    state.counters["allocs_per_spawn"] =
        static_cast<double>(allocs) / static_cast<double>(state.iterations() * 100);
    state.counters["ns_per_spawn"] =
        benchmark::Counter(static_cast<double>(state.iterations() * 100),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SpawnOnly);

} // namespace

BENCHMARK_MAIN();
