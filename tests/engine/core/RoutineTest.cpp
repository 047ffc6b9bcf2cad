/*
 * Drives a runtime by hand, frame by frame, and checks when routines started on a component pause,
 * resume or end, and how long an idle frame loop could sleep. The host's routines append lines to
 * a shared log, so the order and number of lines show exactly how far a routine got after each
 * step. A test starts a routine, calls Step with a chosen frame time, then compares the log. Later
 * tests read the runtime's own answers instead: the time until something is due, and whether
 * decoration beats or rests.
 */
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

using namespace Engine;
using Lines = std::vector<std::string>;

namespace {
// The log is borrowed from the fixture or scene. It has to be set before a routine starts, because
// the body writes to it during StartRoutine.
struct Host : Component {
    Lines* log = nullptr;

    Routine Frames(int n) {
        for (int i = 0; i < n; ++i) {
            log->push_back("frame " + std::to_string(i));
            co_await NextFrame();
        }
        log->push_back("frames done");
    }
    Routine Seconds(float s) {
        log->push_back("wait");
        co_await WaitForSeconds(s);
        log->push_back("waited");
    }
    Routine RealSeconds(float s) {
        co_await WaitForRealSeconds(s);
        log->push_back("real waited");
    }
    // Waits before logging, so nothing is written at the start and the number of lines equals the
    // number of physics steps waited for.
    Routine Physics(int n) {
        for (int i = 0; i < n; ++i) {
            co_await NextPhysicsStep();
            log->push_back("step");
        }
    }
    Routine Inner() {
        log->push_back("inner start");
        co_await NextFrame();
        log->push_back("inner end");
    }
    // Inner is awaited directly rather than passed to StartRoutine, so Outer stays suspended until
    // Inner has finished.
    Routine Outer() {
        log->push_back("outer start");
        co_await Inner();
        log->push_back("outer end");
    }
};

struct Fixture : ::testing::Test {
    // Declared before the runtime so that it is destroyed after it; the host's pointer to the log
    // stays valid while the runtime is torn down.
    Lines log;
    Runtime rt;
    Host* host = nullptr;
    void SetUp() override {
        host = rt.CreateObject("host")->AddComponent<Host>();
        host->log = &log;
    }
};
} // namespace

using RoutineTest = Fixture;

TEST_F(RoutineTest, RunsAtOnceUpToTheFirstWaitThenOncePerFrame) {
    host->StartRoutine(host->Frames(2));
    EXPECT_EQ(log, (Lines{"frame 0"}));
    rt.Step(0.02f);
    EXPECT_EQ(log, (Lines{"frame 0", "frame 1"}));
    rt.Step(0.02f);
    EXPECT_EQ(log, (Lines{"frame 0", "frame 1", "frames done"}));
}

TEST_F(RoutineTest, ScaledWaitStopsAtTimeScaleZeroRealWaitDoesNot) {
    host->StartRoutine(host->Seconds(0.1f));
    host->StartRoutine(host->RealSeconds(0.1f));
    rt.SetTimeScale(0.0f);
    // Ten frames of 0.02 s are 0.2 s of real time, enough for the 0.1 s real wait, while scaled
    // time has not moved at all.
    for (int i = 0; i < 10; ++i)
        rt.Step(0.02f);
    EXPECT_EQ(log, (Lines{"wait", "real waited"}));
    rt.SetTimeScale(1.0f);
    // Four frames give 0.08 s of scaled time, short of 0.1 s; the fifth completes the wait. None
    // of the stopped time counts towards it.
    for (int i = 0; i < 4; ++i)
        rt.Step(0.02f);
    EXPECT_EQ(log.size(), 2u);
    rt.Step(0.02f);
    EXPECT_EQ(log.back(), "waited");
}

// Even a wait of zero suspends the routine: "waited" must not appear until a frame has been
// stepped.
TEST_F(RoutineTest, ZeroSecondWaitResumesNextFrame) {
    host->StartRoutine(host->Seconds(0.0f));
    EXPECT_EQ(log, (Lines{"wait"}));
    rt.Step(0.02f);
    EXPECT_EQ(log, (Lines{"wait", "waited"}));
}

TEST_F(RoutineTest, PhysicsWaitsArePacedByPhysicsSteps) {
    host->StartRoutine(host->Physics(10));
    rt.Step(0.05f); // two steps
    EXPECT_EQ(log.size(), 2u);
    rt.SetTimeScale(0.0f);
    rt.Step(0.05f);
    EXPECT_EQ(log.size(), 2u);
    rt.SetTimeScale(1.0f);
    rt.Step(0.01f); // accumulator 0.01 + 0.01 = 0.02: one step
    EXPECT_EQ(log.size(), 3u);
}

// In each part "frame 0" is logged during StartRoutine, so a missing "frame 1" after the step
// proves that the routine ended.
TEST_F(RoutineTest, StopOneStopAllDeactivateAndDestroyEndRoutines) {
    RoutineId a = host->StartRoutine(host->Frames(100));
    host->StartRoutine(host->Seconds(0.01f));
    host->StopRoutine(a);
    rt.Step(0.02f);
    EXPECT_EQ(log, (Lines{"frame 0", "wait", "waited"}));

    log.clear();
    host->StartRoutine(host->Frames(100));
    host->StopAllRoutines();
    rt.Step(0.02f);
    EXPECT_EQ(log, (Lines{"frame 0"}));

    log.clear();
    host->StartRoutine(host->Frames(100));
    // Switching off and on again between two frames is enough to end the routine; reactivation
    // does not resume it.
    host->GetSceneObject()->SetActive(false);
    host->GetSceneObject()->SetActive(true);
    rt.Step(0.02f);
    EXPECT_EQ(log, (Lines{"frame 0"}));

    log.clear();
    host->StartRoutine(host->Frames(100));
    // This part has to stay last, since the host goes away with its object and the other parts
    // still use it.
    rt.Destroy(host->GetSceneObject());
    rt.Step(0.02f);
    EXPECT_EQ(log, (Lines{"frame 0"}));
}

TEST_F(RoutineTest, AwaitingARoutineRunsItToItsEndFirst) {
    host->StartRoutine(host->Outer());
    EXPECT_EQ(log, (Lines{"outer start", "inner start"}));
    // One frame ends the inner wait and also carries Outer to its end; returning from an awaited
    // routine costs no extra frame.
    rt.Step(0.02f);
    EXPECT_EQ(log, (Lines{"outer start", "inner start", "inner end", "outer end"}));
}

TEST_F(RoutineTest, InactiveObjectCannotStartARoutine) {
    LogCapture capture;
    host->GetSceneObject()->SetActive(false);
    // Calling Frames only creates the routine. Its body has not run when StartRoutine refuses it
    // with id 0, which is why the log stays empty.
    EXPECT_EQ(host->StartRoutine(host->Frames(1)), 0u);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(capture.Texts(LogLevel::Error),
              (Lines{"Routine couldn't be started because the object 'host' is inactive"}));
}

TEST_F(RoutineTest, ARoutineThatDeactivatesItsOwnObjectEndsAtItsNextWait) {
    struct SelfStopper : Component {
        int after = 0;
        Routine Run() {
            GetSceneObject()->SetActive(false);
            ++after; // still runs: the routine ends at its next wait
            co_await NextFrame();
            ++after;
        }
    };
    auto* s = rt.CreateObject("s")->AddComponent<SelfStopper>();
    s->StartRoutine(s->Run());
    // Reactivated before any frame passes, so the count staying at 1 shows that the routine really
    // ended and was not merely paused.
    s->GetSceneObject()->SetActive(true);
    rt.Step(0.02f);
    rt.Step(0.02f);
    EXPECT_EQ(s->after, 1);
}

namespace {
// A host on a runtime of its own, for tables of cases.
struct Scene {
    Lines log;
    Runtime rt;
    Host* host = nullptr;
    Scene() {
        host = rt.CreateObject("host")->AddComponent<Host>();
        host->log = &log;
    }
};
} // namespace

// What a frame loop that sleeps while nothing moves may sleep through.
TEST_F(RoutineTest, SecondsUntilDueNamesTheNextTimedWake) {
    struct Case {
        const char* what;
        std::function<void(Scene&)> start;
        float timeScale;
        double expected; // real seconds after one more 0.1 s frame
    };
    const double inf = std::numeric_limits<double>::infinity();
    // The scaled cases convert what is left into real time: at half speed a 0.1 s frame uses 0.05
    // of the 0.5 s, and the remaining 0.45 s take 0.9 real seconds. With time stopped the wake
    // never comes, hence infinity. Frame and physics waits give 0, so the loop may not sleep;
    // their counts are high enough that both still wait after the frame.
    const Case cases[] = {
        {"nothing waits", [](Scene&) {}, 1.0f, inf},
        {"scaled seconds", [](Scene& f) { f.host->StartRoutine(f.host->Seconds(0.5f)); }, 1.0f, 0.4},
        {"scaled at half speed", [](Scene& f) { f.host->StartRoutine(f.host->Seconds(0.5f)); }, 0.5f, 0.9},
        {"scaled, time stopped", [](Scene& f) { f.host->StartRoutine(f.host->Seconds(0.5f)); }, 0.0f, inf},
        {"real seconds", [](Scene& f) { f.host->StartRoutine(f.host->RealSeconds(0.3f)); }, 0.0f, 0.2},
        {"a frame wait", [](Scene& f) { f.host->StartRoutine(f.host->Frames(5)); }, 1.0f, 0.0},
        {"a physics wait", [](Scene& f) { f.host->StartRoutine(f.host->Physics(100)); }, 1.0f, 0.0},
        {"a delayed destroy", [](Scene& f) { f.rt.Destroy(f.rt.CreateObject("x"), 0.25f); }, 1.0f, 0.15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene f;
        f.rt.SetTimeScale(c.timeScale);
        f.rt.Step(0.0f); // starts the host
        c.start(f);
        f.rt.Step(0.1f);
        // The difference of two infinities is NaN, so the infinite cases are tested apart from the
        // near comparison.
        if (std::isinf(c.expected))
            EXPECT_TRUE(std::isinf(f.rt.SecondsUntilDue()));
        else
            EXPECT_NEAR(f.rt.SecondsUntilDue(), c.expected, 1e-6);
    }
}

TEST_F(RoutineTest, WakeRequestsHoldForTheirFrameAndTheSoonestWins) {
    rt.Step(0.1f);
    rt.RequestWakeIn(0.3);
    rt.RequestWakeIn(0.2);
    rt.RequestWakeIn(0.6);
    EXPECT_NEAR(rt.SecondsUntilDue(), 0.2, 1e-9);
    // Requests last for one frame only; whoever still needs a wake has to ask again after the
    // step.
    rt.Step(0.1f);
    EXPECT_TRUE(std::isinf(rt.SecondsUntilDue()));
}

TEST_F(RoutineTest, DecorationRestsAfterTheSetTimeWithoutInputUntilInput) {
    rt.Step(1.0f);
    EXPECT_FALSE(rt.DecorationResting()); // off by default (headless)
    rt.SetDecorationRestAfter(4.0);
    // The second stepped before the limit was set counts too: 1.0 + 2.5 = 3.5 s is short of 4, and
    // another 0.5 s reaches it.
    rt.Step(2.5f);
    EXPECT_FALSE(rt.DecorationResting());
    rt.Step(0.5f);
    EXPECT_TRUE(rt.DecorationResting());
    rt.NoteInput();
    EXPECT_FALSE(rt.DecorationResting());
    rt.Step(3.9f);
    EXPECT_FALSE(rt.DecorationResting());
    rt.Step(0.1f);
    EXPECT_TRUE(rt.DecorationResting());
}

// All decoration steps on one beat: every twelfth of a second of unscaled time, by the time since the
// previous beat (scaled for DecorationDeltaTime), and not at all while decoration rests.
TEST_F(RoutineTest, DecorationStepsOnOneSharedBeat) {
    constexpr float kDt = 1.0f / 60.0f;
    std::vector<std::uint64_t> beatFrames;
    // Five frames of 1/60 s make one beat of 1/12 s, so 30 frames give six beats. Between beats
    // the delta is zero, so decoration that multiplies by it stands still.
    for (int i = 0; i < 30; ++i) {
        rt.Step(kDt);
        if (rt.DecorationBeat()) {
            beatFrames.push_back(rt.FrameCount());
            EXPECT_NEAR(rt.DecorationDeltaTime(), 5 * kDt, 1e-6f);
        } else {
            EXPECT_EQ(rt.DecorationDeltaTime(), 0.0f);
        }
    }
    EXPECT_EQ(beatFrames, (std::vector<std::uint64_t>{5, 10, 15, 20, 25, 30}));

    rt.SetTimeScale(0.5f);
    // The loop above ended on a beat, so five more frames land on the next one. The beat keeps its
    // real pace at half speed; only the scaled delta shrinks, to 2.5 frames' worth.
    rt.Run(5, kDt);
    ASSERT_TRUE(rt.DecorationBeat());
    EXPECT_NEAR(rt.DecorationDeltaTime(), 2.5f * kDt, 1e-6f);
    EXPECT_NEAR(rt.UnscaledDecorationDeltaTime(), 5 * kDt, 1e-6f);
    rt.SetTimeScale(1.0f);

    // A long frame is one beat, not several.
    rt.Step(0.5f);
    EXPECT_TRUE(rt.DecorationBeat());
    EXPECT_NEAR(rt.DecorationDeltaTime(), 0.5f, 1e-6f);

    rt.SetDecorationRestAfter(1.0);
    rt.NoteInput();
    // Sixty frames add up to the one second without input after which decoration rests.
    rt.Run(60, kDt);
    ASSERT_TRUE(rt.DecorationResting());
    for (int i = 0; i < 30; ++i) {
        rt.Step(kDt);
        EXPECT_FALSE(rt.DecorationBeat());
        EXPECT_EQ(rt.DecorationDeltaTime(), 0.0f);
    }
    rt.NoteInput();
    rt.Run(5, kDt);
    ASSERT_TRUE(rt.DecorationBeat()) << "the first beat comes one beat after the input";
    EXPECT_NEAR(rt.DecorationDeltaTime(), 5 * kDt, 1e-6f) << "the rest is not made up";
}

// A sleeping frame loop wakes for the next beat only when some decoration asked for its step in
// this frame, and not while decoration rests.
TEST_F(RoutineTest, TheNextBeatIsDueOnlyWhenADecorationAsked) {
    constexpr float kDt = 1.0f / 60.0f;
    rt.Step(kDt);
    EXPECT_TRUE(std::isinf(rt.SecondsUntilDue()));
    rt.Step(kDt);
    (void)rt.DecorationDeltaTime();
    // Reading the delta is what counts as asking. Two of the beat's five frames have passed,
    // leaving 3/60 = 0.05 s.
    EXPECT_NEAR(rt.SecondsUntilDue(), Runtime::kDecorationBeat - 2 * kDt, 1e-6);
    rt.SetTimeScale(0.0f);
    rt.Step(kDt);
    (void)rt.DecorationDeltaTime();
    EXPECT_TRUE(std::isinf(rt.SecondsUntilDue())) << "a paused decoration cannot move";
    (void)rt.UnscaledDecorationDeltaTime();
    // The unscaled delta still moves while paused, so asking for it makes the beat due again, now
    // three frames in.
    EXPECT_NEAR(rt.SecondsUntilDue(), Runtime::kDecorationBeat - 3 * kDt, 1e-6);
    rt.SetTimeScale(1.0f);
    rt.SetDecorationRestAfter(0.5);
    // Forty frames are about 0.67 s without input, past the 0.5 s limit, so asking no longer makes
    // a beat due.
    rt.Run(40, kDt);
    ASSERT_TRUE(rt.DecorationResting());
    (void)rt.DecorationDeltaTime();
    EXPECT_TRUE(std::isinf(rt.SecondsUntilDue())) << "input wakes a resting screen";
}
