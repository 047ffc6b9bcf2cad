#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

#include <gtest/gtest.h>

using namespace Engine;
using Lines = std::vector<std::string>;

namespace {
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
    Routine Outer() {
        log->push_back("outer start");
        co_await Inner();
        log->push_back("outer end");
    }
};

struct Fixture : ::testing::Test {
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
    for (int i = 0; i < 10; ++i)
        rt.Step(0.02f);
    EXPECT_EQ(log, (Lines{"wait", "real waited"}));
    rt.SetTimeScale(1.0f);
    for (int i = 0; i < 4; ++i)
        rt.Step(0.02f);
    EXPECT_EQ(log.size(), 2u);
    rt.Step(0.02f);
    EXPECT_EQ(log.back(), "waited");
}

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
    host->GetSceneObject()->SetActive(false);
    host->GetSceneObject()->SetActive(true);
    rt.Step(0.02f);
    EXPECT_EQ(log, (Lines{"frame 0"}));

    log.clear();
    host->StartRoutine(host->Frames(100));
    rt.Destroy(host->GetSceneObject());
    rt.Step(0.02f);
    EXPECT_EQ(log, (Lines{"frame 0"}));
}

TEST_F(RoutineTest, AwaitingARoutineRunsItToItsEndFirst) {
    host->StartRoutine(host->Outer());
    EXPECT_EQ(log, (Lines{"outer start", "inner start"}));
    rt.Step(0.02f);
    EXPECT_EQ(log, (Lines{"outer start", "inner start", "inner end", "outer end"}));
}

TEST_F(RoutineTest, InactiveObjectCannotStartARoutine) {
    LogCapture capture;
    host->GetSceneObject()->SetActive(false);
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
    s->GetSceneObject()->SetActive(true);
    rt.Step(0.02f);
    rt.Step(0.02f);
    EXPECT_EQ(s->after, 1);
}
