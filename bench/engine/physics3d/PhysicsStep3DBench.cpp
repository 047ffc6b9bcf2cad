// One 3D physics step (PhysicsWorld3D::PhysicsStep: sync, Bullet step, write-back, contact
// callbacks) with 100 dynamic bodies heaped in a walled pit and shaken so none sleeps: time per
// step and heap allocations per steady-state step.

#include "bench/support/AllocCounter.h"
#include "engine/core/Runtime.h"
#include "engine/physics3d/Collider.h"
#include "engine/physics3d/PhysicsWorld3D.h"
#include "engine/physics3d/Rigidbody.h"

#include <benchmark/benchmark.h>
#include <vector>

using namespace Engine;

namespace {
constexpr float kStep = 0.02f;
constexpr int kBodies = 100;

// Counts contact callbacks, so that delivery is part of the measured step.
struct Hits : Component {
    int count = 0;
    void OnCollisionEnter(const Collision&) override { ++count; }
    void OnCollisionStay(const Collision&) override { ++count; }
};

struct Pit {
    Runtime rt;
    PhysicsWorld3D world{rt};
    std::vector<Rigidbody*> bodies;
    int step = 0;

    void Wall(Vec3 pos, Vec3 size) {
        Runtime::BuildScope scope(rt);
        auto* obj = rt.CreateObject("wall");
        obj->GetTransform().SetPosition(pos);
        obj->AddComponent<BoxCollider>()->SetSize(size);
    }
    Pit() {
        Wall({0, -0.5f, 0}, {12, 1, 12});
        Wall({-6.5f, 5, 0}, {1, 10, 12});
        Wall({6.5f, 5, 0}, {1, 10, 12});
        Wall({0, 5, -6.5f}, {12, 10, 1});
        Wall({0, 5, 6.5f}, {12, 10, 1});
        for (int i = 0; i < kBodies; ++i) {
            Runtime::BuildScope scope(rt);
            auto* obj = rt.CreateObject("body");
            obj->GetTransform().SetPosition({-4.5f + 2.0f * static_cast<float>(i % 5),
                                             1.0f + 1.2f * static_cast<float>(i / 25),
                                             -4.5f + 2.0f * static_cast<float>((i / 5) % 5)});
            if (i % 2 == 0)
                obj->AddComponent<BoxCollider>()->SetSize(Vec3(0.9f));
            else
                obj->AddComponent<SphereCollider>()->SetRadius(0.5f);
            obj->AddComponent<Hits>();
            bodies.push_back(obj->AddComponent<Rigidbody>());
        }
        for (int i = 0; i < 300; ++i) // let the heap form and every buffer reach its size
            Step();
    }
    void Step() {
        // Shake sideways every half second; the forces keep every body awake.
        const float push = (step / 25) % 2 == 0 ? 6.0f : -6.0f;
        for (Rigidbody* rb : bodies)
            rb->AddForce({push, 0.0f, push * 0.5f});
        world.PhysicsStep(kStep);
        ++step;
    }
    int Awake() const {
        int n = 0;
        for (const Rigidbody* rb : bodies)
            n += !rb->IsSleeping();
        return n;
    }
};

void BM_PhysicsStep3D_100BodyPit(benchmark::State& state) {
    Pit pit;
    const std::uint64_t allocsBefore = Bench::AllocationCount();
    std::int64_t steps = 0;
    for (auto _ : state) {
        pit.Step();
        ++steps;
    }
    const std::uint64_t allocs = Bench::AllocationCount() - allocsBefore;
    state.counters["allocs_per_step"] =
        static_cast<double>(allocs) / static_cast<double>(steps > 0 ? steps : 1);
    state.counters["awake_bodies"] = pit.Awake();
}
BENCHMARK(BM_PhysicsStep3D_100BodyPit)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
