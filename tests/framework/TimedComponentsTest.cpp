/*
 * Checks three components that act on their object after a delay: one deactivates it and raises an
 * event, one destroys it, and one sets its active flag and then removes itself. They count scaled
 * game time, so the tests vary the time scale and count frames until the effect shows. Steps of
 * 0.25 and 0.5 s are exact in binary floating point, so their sums meet the delays without
 * rounding and the frame counts can be compared exactly.
 */
#include "framework/SetActiveTimer.h"
#include "framework/TimedDeactivate.h"
#include "framework/TimedDestructor.h"

#include "engine/core/Runtime.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace Tolvane;

// ---- TimedDeactivate --------------------------------------------------------------------------------

namespace {
struct DeactivateFixture : ::testing::Test {
    Runtime rt;
    SceneObject* obj = rt.CreateObject("banner");
    TimedDeactivate* timed = nullptr;
    int raised = 0;
    bool activeWhenRaised = false;

    void Make(float duration) {
        Runtime::BuildScope scope(rt);
        timed = obj->AddComponent<TimedDeactivate>();
        timed->duration = duration;
        timed->timedDeactivateEvent.AddListener([this] {
            ++raised;
            // Read inside the listener, because the object is already inactive when Step returns.
            activeWhenRaised = obj->ActiveSelf();
        });
    }
    // Frames stepped until the object went inactive (0 when it never did within `limit`).
    int FramesUntilInactive(float dt, int limit) {
        // Counting starts at 1, which leaves 0 free to mean that the limit passed.
        for (int i = 1; i <= limit; ++i) {
            rt.Step(dt);
            if (!obj->ActiveSelf())
                return i;
        }
        return 0;
    }
};
} // namespace

TEST_F(DeactivateFixture, ZeroDurationRaisesAndDeactivatesOnTheFirstFrameEvenWhenPaused) {
    Make(0.0f);
    for (float scale : {1.0f, 0.0f}) {
        rt.SetTimeScale(scale);
        // The first pass leaves the object inactive, so it is enabled again for the paused one,
        // where no game time passes and a duration of 0 must still count as reached.
        obj->SetActive(true);
        raised = 0;
        EXPECT_EQ(FramesUntilInactive(0.25f, 3), 1) << "time scale " << scale;
        EXPECT_EQ(raised, 1);
        EXPECT_TRUE(activeWhenRaised); // listeners see the object still active
    }
}

TEST_F(DeactivateFixture, CountsScaledTime) {
    Make(1.0f);
    EXPECT_EQ(FramesUntilInactive(0.25f, 10), 4);
    EXPECT_EQ(raised, 1);

    rt.SetTimeScale(0.5f);
    obj->SetActive(true);
    // Each frame now adds 0.125 s, so 1 s takes 8 frames instead of 4.
    EXPECT_EQ(FramesUntilInactive(0.25f, 20), 8);

    rt.SetTimeScale(0.0f);
    obj->SetActive(true);
    EXPECT_EQ(FramesUntilInactive(0.25f, 20), 0);
    // The first two runs raised the event once each; the third, at scale 0, added nothing.
    EXPECT_EQ(raised, 2);
}

TEST_F(DeactivateFixture, EveryEnablingStartsANewCountdown) {
    Make(1.0f);
    for (int i = 0; i < 3; ++i)
        rt.Step(0.25f); // 0.75 s used
    obj->SetActive(false);
    obj->SetActive(true);
    // Had the 0.75 s been kept, one frame would be enough.
    EXPECT_EQ(FramesUntilInactive(0.25f, 10), 4);
}

// ---- TimedDestructor --------------------------------------------------------------------------------

TEST(TimedDestructor, DestroysItsObjectDelaySecondsOfGameTimeAfterItsFirstFrame) {
    Runtime rt;
    SceneObject* thrown = rt.CreateObject("block");
    thrown->AddComponent<TimedDestructor>()->delay = 2.0f;
    Handle<SceneObject> handle(thrown);
    rt.Step(0.5f); // first frame: the countdown begins
    for (int i = 0; i < 3; ++i)
        rt.Step(0.5f);
    // Three steps after the first frame make 1.5 s of the 2 s; the next one completes the delay.
    EXPECT_TRUE(handle);
    rt.Step(0.5f);
    EXPECT_FALSE(handle);
}

TEST(TimedDestructor, WaitsWhileTheGameIsPaused) {
    Runtime rt;
    SceneObject* thrown = rt.CreateObject("block");
    thrown->AddComponent<TimedDestructor>()->delay = 0.5f;
    Handle<SceneObject> handle(thrown);
    rt.SetTimeScale(0.0f);
    // These frames also use up the first one, where the countdown begins, so a single step of 0.5
    // s is enough after the pause.
    rt.Run(10, 0.5f);
    EXPECT_TRUE(handle);
    rt.SetTimeScale(1.0f);
    rt.Step(0.5f);
    EXPECT_FALSE(handle);
}

// ---- SetActiveTimer ---------------------------------------------------------------------------------

TEST(SetActiveTimer, AppliesTheFlagAfterGameTimeAndRemovesItself) {
    struct Case {
        bool active;
        float scale;
        int frames; // frames of 0.25 s until it acts; 0 = never within 12
    };
    for (const Case& c :
         {Case{false, 1.0f, 4}, Case{true, 1.0f, 4}, Case{false, 0.5f, 8}, Case{false, 0.0f, 0}}) {
        Runtime rt;
        rt.SetTimeScale(c.scale);
        SceneObject* obj = rt.CreateObject("thing");
        obj->AddComponent<SetActiveTimer>()->Init(1.0f, c.active);
        int acted = 0;
        for (int i = 1; i <= 12 && acted == 0; ++i) {
            rt.Step(0.25f);
            // The component's absence is the sign that it acted, since setting an active object to
            // active changes nothing visible.
            if (!obj->GetComponent<SetActiveTimer>()) {
                acted = i;
            } else {
                EXPECT_TRUE(obj->ActiveSelf());
            }
        }
        EXPECT_EQ(acted, c.frames) << "active " << c.active << " scale " << c.scale;
        if (acted) {
            EXPECT_EQ(obj->ActiveSelf(), c.active);
        }
    }
}
