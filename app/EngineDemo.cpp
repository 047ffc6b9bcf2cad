// tolvane-demo: a small engine scene stepped for a number of frames, printing what happened.
// It shows the lifecycle, timed routines, signals and delayed destruction working together.

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Signal.h"

#include <cstdio>
#include <cstdlib>
#include <string>

using namespace Engine;

namespace {

// Counts down and announces the launch through a signal.
struct Countdown : Component {
    Signal<int> tick;
    Signal<> launched;
    int from = 3;

    void Start() override { StartRoutine(Run()); }
    Routine Run() {
        for (int i = from; i > 0; --i) {
            tick.Invoke(i);
            co_await WaitForSeconds(0.5f);
        }
        launched.Invoke();
    }
};

// Falls under a fixed-step gravity once launched, and removes itself after a while.
struct Rocket : Component {
    float velocity = 0.0f;
    bool flying = false;
    void Launch() {
        flying = true;
        std::printf("[%6.2fs] rocket '%s' launched\n", GetRuntime().TimeSinceStart(), Name().c_str());
        GetRuntime().Destroy(GetSceneObject(), 1.0f);
    }
    void FixedUpdate() override {
        if (!flying)
            return;
        velocity += 9.81f * GetRuntime().FixedDeltaTime();
        GetTransform().Translate({0.0f, velocity * GetRuntime().FixedDeltaTime(), 0.0f});
    }
    void OnDestroy() override {
        std::printf("[%6.2fs] rocket '%s' gone at height %.2f\n", GetRuntime().TimeSinceStart(),
                    Name().c_str(), GetTransform().Position().y);
    }
};

} // namespace

int main(int argc, char** argv) {
    int frames = argc > 1 ? std::atoi(argv[1]) : 240;
    if (frames <= 0) {
        std::fprintf(stderr, "usage: tolvane-demo [frames]\n");
        return 2;
    }
    Runtime rt;
    rt.RegisterScene("demo", [](Runtime& r) {
        auto* pad = r.CreateObject("launch pad");
        auto* countdown = pad->AddComponent<Countdown>();
        for (const char* name : {"alpha", "beta"}) {
            auto* rocket = r.CreateObject(name, pad)->AddComponent<Rocket>();
            countdown->launched.AddListener(rocket, &Rocket::Launch);
        }
        countdown->tick.AddListener(
            [&r](int n) { std::printf("[%6.2fs] countdown %d\n", r.TimeSinceStart(), n); });
    });
    rt.LoadSceneNow("demo");
    for (int i = 0; i < frames; ++i)
        rt.Step(1.0f / 60.0f);
    std::printf("ran %d frames, %llu physics steps, %zu objects left\n", frames,
                static_cast<unsigned long long>(rt.PhysicsStepCount()), rt.ObjectCount());
    return 0;
}
