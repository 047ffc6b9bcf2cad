/*
 * Checks how Step turns frame time into scaled time, unscaled time and fixed physics steps, and
 * that Random keeps to its bounds and repeats after reseeding. The static Time values are read
 * after a Step or inside a callback, as they describe the current frame or physics step.
 */
#include "Recorder.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

using namespace Engine;
using TestSupport::Recorder;

TEST(Time, FixedStepsFollowScaledTime) {
    Runtime rt;
    auto* r = rt.CreateObject("a")->AddComponent<Recorder>();
    for (int i = 0; i < 60; ++i)
        rt.Step(1.0f / 60.0f);
    // 1 s of frames holds 50 steps of 0.02 s; the first frame's Start precedes physics.
    EXPECT_EQ(rt.PhysicsStepCount(), 50u);
    EXPECT_NEAR(rt.TimeSinceStart(), 1.0, 1e-6);
    EXPECT_GE(r->fixedUpdates, 49);

    rt.SetTimeScale(0.0f);
    const auto steps = rt.PhysicsStepCount();
    const int updates = r->updates;
    for (int i = 0; i < 30; ++i)
        rt.Step(1.0f / 60.0f);
    EXPECT_EQ(rt.PhysicsStepCount(), steps);
    EXPECT_EQ(r->updates, updates + 30); // frames still run
    EXPECT_NEAR(rt.TimeSinceStart(), 1.0, 1e-6);
    // Unscaled time counts the frozen frames too: 60 + 30 frames of 1/60 s make 1.5 s.
    EXPECT_NEAR(rt.UnscaledTime(), 1.5, 1e-6);
    EXPECT_NEAR(rt.RealtimeSinceStartup(), 1.5, 1e-6);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 1.0f / 60.0f);
}

TEST(Time, HalfSpeedHalvesScaledStep) {
    Runtime rt;
    rt.SetTimeScale(0.5f);
    // 0.1 s at half speed is 0.05 s, which holds two physics steps of 0.02 s.
    rt.Step(0.1f);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.05f);
    EXPECT_EQ(rt.PhysicsStepCount(), 2u);
}

TEST(Time, DeltaTimeInsideFixedUpdateIsTheFixedStep) {
    Runtime rt;
    struct Probe : Component {
        float seen = -1.0f;
        void FixedUpdate() override { seen = Time::DeltaTime(); }
    };
    auto* p = rt.CreateObject("p")->AddComponent<Probe>();
    rt.Step(1.0f / 30.0f);
    rt.Step(1.0f / 30.0f);
    // The frames last about 0.033 s, so 0.02 shows that DeltaTime switches during physics; -1
    // would mean FixedUpdate had not run.
    EXPECT_FLOAT_EQ(p->seen, 0.02f);
}

TEST(Random, RangesHonourTheirBounds) {
    Random::InitState(7);
    bool sawMin = false;
    for (int i = 0; i < 2000; ++i) {
        int v = Random::Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        sawMin |= v == 0;
        float f = Random::Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
        float u = Random::Value();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
    }
    EXPECT_TRUE(sawMin);
    // The integer upper bound is exclusive, so an empty or reversed range returns its first
    // argument.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 2), 5);
    Random::InitState(99);
    int a = Random::Range(0, 1000000);
    Random::InitState(99);
    EXPECT_EQ(Random::Range(0, 1000000), a);
}
