/*
 * Pins down when component callbacks run, by building small scenes, stepping the Runtime and
 * comparing what Recorder components log with an exact list. Adding or activating a component
 * calls Awake and OnEnable at once unless a BuildScope holds them back, while Start, Update and
 * LateUpdate wait for Step. Destroy calls OnDisable and OnDestroy at once, but the memory goes at
 * the end of the frame. Changes in the middle of a frame come from a Hook's Update, and several
 * tests clear the log after setup so that earlier callbacks don't count.
 */
#include "Recorder.h"

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

#include <functional>
#include <gtest/gtest.h>

using namespace Engine;
using TestSupport::AddRecorder;
using TestSupport::Recorder;
using Lines = std::vector<std::string>;

namespace {
constexpr float kDt = 1.0f / 60.0f;

// Runs a callback in its Update, to change the scene in the middle of a frame.
struct Hook : Component {
    std::function<void()> onUpdate;
    void Update() override {
        if (onUpdate)
            onUpdate();
    }
};
} // namespace

TEST(Lifecycle, FullOrderAcrossFrames) {
    Lines log;
    Runtime rt;
    auto* obj = rt.CreateObject("a");
    AddRecorder(obj, log, "a");
    EXPECT_EQ(log, (Lines{"a.Awake", "a.OnEnable"}));
    // Of these two steps only the first logs Start, ahead of that frame's Update.
    rt.Step(kDt);
    rt.Step(kDt);
    EXPECT_EQ(log, (Lines{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate", "a.Update",
                          "a.LateUpdate"}));
    log.clear();
    // Outside a frame the two closing callbacks run inside this call, so no Step is needed before
    // the check.
    rt.Destroy(obj);
    EXPECT_EQ(log, (Lines{"a.OnDisable", "a.OnDestroy"}));
}

TEST(Lifecycle, BuildScopeDefersCallbacksUntilFieldsAreSet) {
    Lines log;
    Runtime rt;
    std::string seenInAwake;
    struct Reader : Component {
        std::string value;
        // Awake writes through this pointer unchecked, so it must be set first. Without the
        // BuildScope, Awake would run inside AddComponent while it is still null.
        std::string* seen = nullptr;
        void Awake() override { *seen = value; }
    };
    {
        Runtime::BuildScope scope(rt);
        auto* r = rt.CreateObject("r")->AddComponent<Reader>();
        r->seen = &seenInAwake;
        r->value = "configured";
        EXPECT_EQ(seenInAwake, "");
    }
    EXPECT_EQ(seenInAwake, "configured");
}

TEST(Lifecycle, InactiveObjectIsAwokenOnFirstActivation) {
    Lines log;
    Runtime rt;
    auto* parent = rt.CreateObject("p");
    // Switched off before the child exists, so the recorder is added under an inactive parent and
    // even its Awake is held back.
    parent->SetActive(false);
    auto* child = rt.CreateObject("c", parent);
    AddRecorder(child, log, "c");
    rt.Step(kDt);
    EXPECT_TRUE(log.empty());
    // The child's own flag stays true; ActiveInHierarchy also needs every ancestor to be active.
    EXPECT_TRUE(child->ActiveSelf());
    EXPECT_FALSE(child->ActiveInHierarchy());

    parent->SetActive(true);
    EXPECT_EQ(log, (Lines{"c.Awake", "c.OnEnable"}));
    // Switching off and on again repeats OnDisable and OnEnable but not Awake, which runs once in
    // a component's life. Start still waits for the next Step.
    parent->SetActive(false);
    parent->SetActive(true);
    rt.Step(kDt);
    EXPECT_EQ(log, (Lines{"c.Awake", "c.OnEnable", "c.OnDisable", "c.OnEnable", "c.Start", "c.Update",
                          "c.LateUpdate"}));
}

TEST(Lifecycle, DisabledComponentIsAwokenButNotEnabledOrUpdated) {
    Lines log;
    Runtime rt;
    auto* obj = rt.CreateObject("a");
    Recorder* r = nullptr;
    {
        // AddRecorder opens a scope of its own that ends when it returns. This outer one keeps the
        // callbacks waiting beyond that, so SetEnabled(false) takes effect before OnEnable could
        // run.
        Runtime::BuildScope scope(rt);
        r = AddRecorder(obj, log, "a");
        r->SetEnabled(false);
    }
    rt.Step(kDt);
    EXPECT_EQ(log, (Lines{"a.Awake"}));
    // OnEnable runs during this call, but the first Start waits for the Step below, even though
    // Awake ran long ago.
    r->SetEnabled(true);
    rt.Step(kDt);
    EXPECT_EQ(log, (Lines{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST(Lifecycle, ActivationDuringAFrameStartsOnTheNextFrame) {
    Lines log;
    Runtime rt;
    auto* late = rt.CreateObject("late");
    late->SetActive(false);
    AddRecorder(late, log, "late");
    auto* hook = rt.CreateObject("hook")->AddComponent<Hook>();
    // The LateUpdate phase is still ahead at this point, yet late is left out of it too, because
    // its Start has not run.
    hook->onUpdate = [&] { late->SetActive(true); };
    rt.Step(kDt);
    // Enabled mid-frame: OnEnable at once, no Update before its Start.
    EXPECT_EQ(log, (Lines{"late.Awake", "late.OnEnable"}));
    hook->onUpdate = nullptr;
    rt.Step(kDt);
    EXPECT_EQ(log, (Lines{"late.Awake", "late.OnEnable", "late.Start", "late.Update", "late.LateUpdate"}));
}

TEST(Lifecycle, DestroyDuringAFrameIsObservedAtOnceAndReclaimedAtTheEnd) {
    Lines log;
    Runtime rt;
    auto* hookObj = rt.CreateObject("hook");
    auto* victim = rt.CreateObject("victim");
    AddRecorder(victim, log, "v");
    rt.Step(kDt);
    log.clear();

    // Handles turn null as soon as their target is destroyed, while the raw pointer victim can
    // still be read until the frame ends.
    Handle<SceneObject> handle(victim);
    Handle<Recorder> compHandle(victim->GetComponent<Recorder>());
    bool nullInsideFrame = false;
    std::size_t countInsideFrame = 0;
    // hookObj was created before victim, so its Update comes first and the destroy happens before
    // the victim's turn.
    hookObj->AddComponent<Hook>()->onUpdate = [&] {
        rt.Destroy(victim);
        nullInsideFrame = !handle && !compHandle;
        countInsideFrame = rt.ObjectCount();
        // Still readable until the end of the frame.
        EXPECT_EQ(victim->Name(), "victim");
    };
    rt.Step(kDt); // the hook's Start runs this frame, Update too
    EXPECT_TRUE(nullInsideFrame);
    // The count still includes the destroyed victim: 2 inside the frame, 1 once Step has reclaimed
    // it.
    EXPECT_EQ(countInsideFrame, 2u);
    EXPECT_EQ(rt.ObjectCount(), 1u);
    // The victim was destroyed before its turn in Update: it never ran again.
    EXPECT_EQ(log, (Lines{"v.OnDisable", "v.OnDestroy"}));
}

TEST(Lifecycle, DestroyTakesChildrenAndLeavesTheParent) {
    Lines log;
    Runtime rt;
    auto* root = rt.CreateObject("root");
    auto* mid = rt.CreateObject("mid", root);
    auto* leaf = rt.CreateObject("leaf", mid);
    AddRecorder(mid, log, "mid");
    AddRecorder(leaf, log, "leaf");
    log.clear();
    Handle<SceneObject> leafHandle(leaf);
    // OnDisable goes from parent to child, then OnDestroy from child to parent, so leaf is
    // destroyed before mid. mid leaves root's child list at once, without waiting for a Step.
    rt.Destroy(mid);
    EXPECT_EQ(root->GetTransform().ChildCount(), 0);
    EXPECT_FALSE(leafHandle);
    EXPECT_EQ(log, (Lines{"mid.OnDisable", "leaf.OnDisable", "leaf.OnDestroy", "mid.OnDestroy"}));
    // Reclaims mid and leaf together, taking the count from 3 to 1.
    rt.Step(kDt);
    EXPECT_EQ(rt.ObjectCount(), 1u);
}

TEST(Lifecycle, DestroyingAComponentKeepsTheObject) {
    Lines log;
    Runtime rt;
    auto* obj = rt.CreateObject("a");
    auto* r = AddRecorder(obj, log, "a");
    // Lookups miss the component right away, but its place in Components() is checked only after
    // the Step that reclaims it.
    rt.Destroy(r);
    EXPECT_EQ(obj->GetComponent<Recorder>(), nullptr);
    rt.Step(kDt);
    EXPECT_EQ(obj->Components().size(), 0u);
    EXPECT_EQ(rt.ObjectCount(), 1u);
}

TEST(Lifecycle, DelayedDestroyWaitsScaledTime) {
    Runtime rt;
    auto* obj = rt.CreateObject("a");
    Handle<SceneObject> h(obj);
    // The delay counts scaled time. Twenty steps at scale 0 add nothing; then four steps of 0.02 s
    // reach 0.08 s, short of 0.1 s, and the fifth reaches it.
    rt.Destroy(obj, 0.1f);
    rt.SetTimeScale(0.0f);
    for (int i = 0; i < 20; ++i)
        rt.Step(0.02f);
    EXPECT_TRUE(h);
    rt.SetTimeScale(1.0f);
    for (int i = 0; i < 4; ++i)
        rt.Step(0.02f);
    EXPECT_TRUE(h);
    rt.Step(0.02f);
    EXPECT_FALSE(h);
}

TEST(Lifecycle, DestroyImmediateReclaimsAtOnce) {
    Runtime rt;
    auto* obj = rt.CreateObject("a");
    rt.CreateObject("b");
    // No frame is running, so the count drops from 2 to 1 without a Step.
    rt.DestroyImmediate(obj);
    EXPECT_EQ(rt.ObjectCount(), 1u);
}

TEST(Lifecycle, UpdateRunsInHierarchyOrder) {
    Lines log;
    Runtime rt;
    // Objects are created as b, a, bChild and recorders added as a, bChild, b, but updates go b,
    // bChild, a: roots by sibling index, each parent before its children.
    auto* b = rt.CreateObject("b");
    auto* a = rt.CreateObject("a");
    auto* bChild = rt.CreateObject("bChild", b);
    AddRecorder(a, log, "a");
    AddRecorder(bChild, log, "bChild");
    AddRecorder(b, log, "b");
    rt.Step(kDt);
    log.clear();
    rt.Step(kDt);
    EXPECT_EQ(log, (Lines{"b.Update", "bChild.Update", "a.Update", "b.LateUpdate", "bChild.LateUpdate",
                          "a.LateUpdate"}));
    // Moving a before b changes the order.
    a->GetTransform().SetSiblingIndex(0);
    log.clear();
    rt.Step(kDt);
    EXPECT_EQ(log[0], "a.Update");
}

TEST(Lifecycle, GetComponentInChildrenHonoursInactiveObjects) {
    Runtime rt;
    auto* root = rt.CreateObject("root");
    auto* off = rt.CreateObject("off", root);
    auto* on = rt.CreateObject("on", root);
    // deep is active itself but sits under off, so it counts as inactive. Including inactive
    // objects finds r1 first, because off comes before on among root's children.
    auto* deep = rt.CreateObject("deep", off);
    off->SetActive(false);
    auto* r1 = deep->AddComponent<Recorder>();
    auto* r2 = on->AddComponent<Recorder>();
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), r2);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(true), r1);
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>().size(), 1u);
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>(true), (std::vector<Recorder*>{r1, r2}));
    // This search skips inactive objects as well, otherwise r1 would come first.
    EXPECT_EQ(rt.FindFirstObjectOfType<Recorder>(), r2);
}

TEST(Lifecycle, TemplatesBuildIndependentObjectsAndRememberTheirSource) {
    Lines log;
    Runtime rt;
    Tags::Define("board"); // a game-defined tag
    // The builder runs for each Instantiate. It sets log and id after AddComponent, yet
    // block.Awake is recorded, so callbacks are held back until the fields are set. It captures rt
    // and log by reference and must not run after they are gone.
    auto tmpl = MakeTemplate("block", [&](SceneObject& o) {
        auto* r = o.AddComponent<Recorder>();
        r->log = &log;
        r->id = "block";
        rt.CreateObject("child", &o);
        o.SetTag("board");
    });
    auto* a = rt.Instantiate(*tmpl);
    auto* b = rt.Instantiate(*tmpl, Vec3(2, 3, 0));
    EXPECT_NE(a, b);
    EXPECT_EQ(a->SourceTemplate(), tmpl.get());
    EXPECT_EQ(b->GetTransform().Position(), Vec3(2, 3, 0));
    EXPECT_EQ(a->GetTransform().ChildCount(), 1);
    EXPECT_EQ(a->Tag(), "board");
    EXPECT_EQ(log, (Lines{"block.Awake", "block.OnEnable", "block.Awake", "block.OnEnable"}));
    // Instantiating an object goes back to the template it came from, so c's source is tmpl and
    // not a.
    auto* c = rt.Instantiate(*a);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->SourceTemplate(), tmpl.get());

    LogCapture capture;
    auto* plain = rt.CreateObject("plain");
    // An object made by CreateObject has no template to build from, so the result is null and an
    // error is logged.
    EXPECT_EQ(rt.Instantiate(*plain), nullptr);
    EXPECT_EQ(capture.Texts(LogLevel::Error), (Lines{"Instantiate: 'plain' was not made from a template"}));
}

TEST(Lifecycle, NotificationReachesEveryComponent) {
    Runtime rt;
    struct Listener : Component {
        int received = 0;
        void OnNotification(std::string_view name, const std::any& value) override {
            // The name is tested before the cast because any_cast throws when the value holds
            // another type, so the sender must pass exactly an int here.
            if (name == "OnPanelOpen")
                received = std::any_cast<int>(value);
        }
    };
    auto* obj = rt.CreateObject("panel");
    auto* a = obj->AddComponent<Listener>();
    auto* b = obj->AddComponent<Listener>();
    obj->SendNotification("OnPanelOpen", 7);
    EXPECT_EQ(a->received, 7);
    EXPECT_EQ(b->received, 7);
}

TEST(Lifecycle, SceneLoadReplacesEveryObjectAtTheEndOfTheFrame) {
    Lines log;
    Runtime rt;
    // Registering stores the builder without running it; the objects are made when the scene is
    // loaded.
    rt.RegisterScene("one", [&](Runtime& r) { AddRecorder(r.CreateObject("first"), log, "first"); });
    rt.RegisterScene("two", [&](Runtime& r) { AddRecorder(r.CreateObject("second"), log, "second"); });
    rt.LoadSceneNow("one");
    rt.Step(kDt);
    log.clear();
    auto* hook = rt.CreateObject("hook")->AddComponent<Hook>();
    // The request waits for the end of the frame, so first still gets its LateUpdate before the
    // old scene is torn down. The hook's object goes with that scene, which leaves second alone.
    hook->onUpdate = [&] { rt.LoadScene("two"); };
    rt.Step(kDt);
    EXPECT_EQ(rt.ActiveSceneName(), "two");
    EXPECT_EQ(log, (Lines{"first.Update", "first.LateUpdate", "first.OnDisable", "first.OnDestroy",
                          "second.Awake", "second.OnEnable"}));
    EXPECT_EQ(rt.ObjectCount(), 1u);

    LogCapture capture;
    // A name that isn't registered is reported in this call, with no Step needed.
    rt.LoadScene("missing");
    EXPECT_EQ(capture.Texts(LogLevel::Error),
              (Lines{"Scene 'missing' couldn't be loaded because it has not been registered"}));
}

TEST(Lifecycle, TagsMustBeDefined) {
    Runtime rt;
    LogCapture capture;
    auto* o = rt.CreateObject("a");
    Tags::Define("board"); // the game defines its own tags
    o->SetTag("board");
    // An undefined tag is refused with an error and the object keeps the one it had.
    o->SetTag("nope");
    EXPECT_EQ(o->Tag(), "board");
    EXPECT_EQ(capture.Texts(LogLevel::Error), (Lines{"Tag: nope is not defined."}));
}
