// Whatever a callback does to the scene in the middle of a phase, every live, enabled component
// gets exactly one call per phase and no memory is freed under the loop (run under ASan too).

#include "Recorder.h"

#include "engine/core/Runtime.h"

#include <functional>
#include <gtest/gtest.h>

using namespace Engine;
using TestSupport::AddRecorder;
using TestSupport::Recorder;
using Lines = std::vector<std::string>;

namespace {
constexpr float kDt = 1.0f / 60.0f;

// Hands itself to the callback so that an action can reach the hook's own object. An empty
// function is skipped, which lets a test switch the hook off with nullptr.
struct Hook : Component {
    std::function<void(Hook&)> onUpdate;
    std::function<void(Hook&)> onLateUpdate;
    void Update() override {
        if (onUpdate)
            onUpdate(*this);
    }
    void LateUpdate() override {
        if (onLateUpdate)
            onLateUpdate(*this);
    }
};

// Three root objects in the order first, hook, last, so the hook acts with one recorder already
// updated and one still waiting. log is declared before rt and therefore outlives it, as members
// are destroyed in reverse order.
struct Scene {
    Lines log;
    Runtime rt;
    SceneObject* first = nullptr;
    Hook* hook = nullptr;
    SceneObject* last = nullptr;

    Scene() {
        rt.RegisterScene("next", [this](Runtime& r) { AddRecorder(r.CreateObject("next"), log, "next"); });
        first = rt.CreateObject("first");
        AddRecorder(first, log, "first");
        hook = rt.CreateObject("hook")->AddComponent<Hook>();
        last = rt.CreateObject("last");
        AddRecorder(last, log, "last");
        // Gets the first frame's Start calls out of the way, so the expected lists hold nothing
        // but the frame in which the hook acts.
        rt.Step(kDt);
        log.clear();
    }
};

struct MidFrameCase {
    const char* name;
    std::function<void(Scene&, Hook&)> action;
    Lines expected; // the calls of the frame in which the hook acts
};

// GoogleTest finds this by argument lookup and prints the case name in a failure instead of the
// raw bytes of the struct.
void PrintTo(const MidFrameCase& c, std::ostream* os) {
    *os << c.name;
}

class MidFrameChange : public ::testing::TestWithParam<MidFrameCase> {};

TEST_P(MidFrameChange, EveryLiveComponentGetsOneCallPerPhase) {
    Scene s;
    const MidFrameCase& c = GetParam();
    bool acted = false;
    s.hook->onUpdate = [&](Hook& h) {
        // The hook may survive into the second Step, and acting again would use pointers such as
        // s.first after their objects are gone.
        if (acted)
            return;
        acted = true;
        c.action(s, h);
    };
    s.rt.Step(kDt);
    EXPECT_EQ(s.log, c.expected);
    // The next frame runs normally over what is left.
    s.log.clear();
    s.rt.Step(kDt);
    // Checks for repeats, not for a fixed list, because what is left differs by case: a component
    // visited twice would give a count of 2 for its line.
    for (const std::string& line : s.log)
        EXPECT_EQ(std::count(s.log.begin(), s.log.end(), line), 1) << line;
}

INSTANTIATE_TEST_SUITE_P(
    Runtime, MidFrameChange,
    ::testing::Values(
        // A lookup such as Camera::Main() rebuilds the hierarchy order after a destroy.
        MidFrameCase{
            "DestroyEarlierThenLookUp",
            [](Scene& s, Hook&) {
                // The order was first 0, hook 1, last 2. After the destroy and the rebuild last
                // sits at 1, so a loop that simply moved on to index 2 would miss last.Update.
                s.rt.Destroy(s.first);
                s.rt.ComponentsInOrder();
            },
            {"first.Update", "first.OnDisable", "first.OnDestroy", "last.Update", "last.LateUpdate"}},
        MidFrameCase{"CreateThenLookUp",
                     [](Scene& s, Hook&) {
                         // made wakes at once but gets neither Update nor LateUpdate in this
                         // frame, since its Start has not run yet.
                         AddRecorder(s.rt.CreateObject("made"), s.log, "made");
                         s.rt.ComponentsInOrder();
                     },
                     {"first.Update", "made.Awake", "made.OnEnable", "last.Update", "first.LateUpdate",
                      "last.LateUpdate"}},
        MidFrameCase{
            "DestroyImmediateEarlier",
            [](Scene& s, Hook&) { s.rt.DestroyImmediate(s.first); },
            {"first.Update", "first.OnDisable", "first.OnDestroy", "last.Update", "last.LateUpdate"}},
        MidFrameCase{"DestroyImmediateLater",
                     [](Scene& s, Hook&) { s.rt.DestroyImmediate(s.last); },
                     {"first.Update", "last.OnDisable", "last.OnDestroy", "first.LateUpdate"}},
        MidFrameCase{"DestroyImmediateOwnObject",
                     [](Scene& s, Hook& h) {
                         // The function being run is stored inside the hook, so its memory has to
                         // last until the call returns. The hook has no recorder, so its end
                         // leaves no line in the log.
                         s.rt.DestroyImmediate(h.GetSceneObject());
                         s.rt.ComponentsInOrder();
                     },
                     {"first.Update", "last.Update", "first.LateUpdate", "last.LateUpdate"}},
        MidFrameCase{"LoadSceneNow",
                     [](Scene& s, Hook&) { s.rt.LoadSceneNow("next"); },
                     {"first.Update", "last.OnDisable", "last.OnDestroy", "first.OnDisable",
                      "first.OnDestroy", "next.Awake", "next.OnEnable"}}),
    [](const ::testing::TestParamInfo<MidFrameCase>& info) { return std::string(info.param.name); });

TEST(FrameSafety, MemoryDestroyedInAFrameIsReclaimedAtItsEnd) {
    Scene s;
    s.hook->onUpdate = [&](Hook&) {
        s.rt.DestroyImmediate(s.first);
        EXPECT_EQ(s.rt.ObjectCount(), 3u); // still readable by the running phase
    };
    s.rt.Step(kDt);
    EXPECT_EQ(s.rt.ObjectCount(), 2u);

    // Outside a frame the memory goes at once.
    s.hook->onUpdate = nullptr;
    // Takes the count from 2 to 1 with no Step in between; the hook's object is what remains.
    s.rt.DestroyImmediate(s.last);
    EXPECT_EQ(s.rt.ObjectCount(), 1u);
}

TEST(FrameSafety, DestroyImmediateFromLifecycleCallbacksAndRoutines) {
    Runtime rt;
    struct SelfDestroyOnAwake : Component {
        void Awake() override { GetRuntime().DestroyImmediate(GetSceneObject()); }
    };
    // No BuildScope is open, so Awake runs inside AddComponent and the object is already gone when
    // the call returns. The returned pointer must not be used.
    rt.CreateObject("alone")->AddComponent<SelfDestroyOnAwake>();
    EXPECT_EQ(rt.ObjectCount(), 0u);
    {
        // Holds both Awake calls back until the closing brace. By then the Recorder is attached
        // too, and the first Awake destroys the object while the second component is still to be
        // visited.
        Runtime::BuildScope scope(rt);
        auto* obj = rt.CreateObject("a");
        obj->AddComponent<SelfDestroyOnAwake>();
        obj->AddComponent<Recorder>(); // the loop over the object's components must not read freed memory
    }
    EXPECT_EQ(rt.ObjectCount(), 0u);

    struct SelfDestroyInRoutine : Component {
        void Start() override { StartRoutine(Run()); }
        Routine Run() {
            co_await NextFrame();
            // The routine goes on running after this call, up to the next co_await, so its own
            // state must outlast the destruction of the object that started it.
            GetRuntime().DestroyImmediate(GetSceneObject());
            co_await NextFrame();
        }
    };
    rt.CreateObject("b")->AddComponent<SelfDestroyInRoutine>();
    for (int i = 0; i < 3; ++i)
        rt.Step(kDt);
    EXPECT_EQ(rt.ObjectCount(), 0u);
}

} // namespace
