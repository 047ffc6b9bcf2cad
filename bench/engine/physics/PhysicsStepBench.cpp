// One physics step (PhysicsWorld2D::PhysicsStep: sync, Box2D step, write-back, callbacks) with 100
// awake dynamic bodies: time per step and heap allocations per steady-state step.
//  - Tumbling: 100 boxes thrown up and spun like cleared blocks and particles, recycled through
//    their transforms when they fall out of view (the game's case).
//  - Pile: 100 boxes heaped in a container and shaken so none sleeps (contact-heavy worst case).

#include "bench/support/AllocCounter.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"

#include <benchmark/benchmark.h>
#include <vector>

using namespace Engine;

namespace {
constexpr float kStep = 0.02f;
constexpr int kBodies = 100;

// Counts collision callbacks, so that delivery is part of the measured step.
struct Hits : Component {
    int count = 0;
    void OnCollisionEnter2D(const Collision2D&) override { ++count; }
};

struct Scene {
    Runtime rt;
    PhysicsWorld2D world{rt};
    std::vector<Rigidbody2D*> bodies;
    int step = 0;

    Rigidbody2D* AddBox(Vec2 pos, float size) {
        auto* obj = rt.CreateObject("box");
        obj->GetTransform().SetPosition({pos.x, pos.y, 0.0f});
        obj->AddComponent<BoxCollider2D>()->SetSize({size, size});
        obj->AddComponent<Hits>();
        bodies.push_back(obj->AddComponent<Rigidbody2D>());
        return bodies.back();
    }
    void AddWall(Vec2 pos, Vec2 size) {
        auto* obj = rt.CreateObject("wall");
        obj->GetTransform().SetPosition({pos.x, pos.y, 0.0f});
        obj->AddComponent<BoxCollider2D>()->SetSize(size);
    }
    int Awake() const {
        int n = 0;
        for (const Rigidbody2D* rb : bodies)
            n += rb->IsAwake();
        return n;
    }
};

struct Tumbling : Scene {
    Tumbling() {
        for (int i = 0; i < kBodies; ++i)
            Throw(AddBox({2.0f * static_cast<float>(i % 10), 2.0f * static_cast<float>(i / 10)}, 0.9f), i);
        for (int i = 0; i < 300; ++i)
            Step();
    }
    static void Throw(Rigidbody2D* rb, int i) {
        rb->AddForce({static_cast<float>(i % 5) - 2.0f, 3.0f + static_cast<float>(i % 7)},
                     ForceMode2D::Impulse);
        rb->AddTorque(static_cast<float>(i % 3) - 1.0f, ForceMode2D::Impulse);
    }
    void Step() {
        world.PhysicsStep(kStep);
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            Transform& t = bodies[i]->GetTransform();
            if (t.Position().y < -40.0f) { // out of view: back to the top, thrown again
                t.SetPosition({2.0f * static_cast<float>(i % 10), 2.0f * static_cast<float>(i / 10), 0.0f});
                bodies[i]->SetVelocity({0.0f, 0.0f});
                Throw(bodies[i], static_cast<int>(i));
            }
        }
        ++step;
    }
};

struct Pile : Scene {
    Pile() {
        AddWall({0.0f, -1.0f}, {22.0f, 2.0f});
        AddWall({-11.0f, 10.0f}, {2.0f, 24.0f});
        AddWall({11.0f, 10.0f}, {2.0f, 24.0f});
        for (int i = 0; i < kBodies; ++i)
            AddBox({-6.75f + 1.5f * static_cast<float>(i % 10), 1.0f + 1.5f * static_cast<float>(i / 10)},
                   0.9f);
        for (int i = 0; i < 300; ++i) // let the pile form and every buffer reach its size
            Step();
    }
    void Step() {
        // Shake sideways every half second; the forces keep every body awake.
        const float push = (step / 25) % 2 == 0 ? 4.0f : -4.0f;
        for (Rigidbody2D* rb : bodies)
            rb->AddForce({push, 0.0f});
        world.PhysicsStep(kStep);
        ++step;
    }
};

template <typename S> void RunSteps(benchmark::State& state) {
    S scene;
    const std::uint64_t allocsBefore = Bench::AllocationCount();
    std::int64_t steps = 0;
    for (auto _ : state) {
        scene.Step();
        ++steps;
    }
    const std::uint64_t allocs = Bench::AllocationCount() - allocsBefore;
    state.counters["allocs_per_step"] =
        static_cast<double>(allocs) / static_cast<double>(steps > 0 ? steps : 1);
    state.counters["awake_bodies"] = scene.Awake();
}

void BM_PhysicsStep_100TumblingBodies(benchmark::State& state) {
    RunSteps<Tumbling>(state);
}
void BM_PhysicsStep_100BodyPile(benchmark::State& state) {
    RunSteps<Pile>(state);
}
BENCHMARK(BM_PhysicsStep_100TumblingBodies)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsStep_100BodyPile)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
