/*
 * Checks delayed calls that count real time, whatever the time scale. DelayedCall puts a callback
 * in a list and raises the flag that HasTimer reports; a step counts its time against the waiting
 * timers and fires the due ones in scheduling order. Several tests look at callbacks that change
 * the manager during that pass, by adding timers or by destroying it. The delays are multiples of
 * the 0.25 s step, so a timer falls due exactly on a frame.
 */
#include "framework/TimerManager.h"

#include "engine/core/Runtime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;
using namespace Tolvane;
using Calls = std::vector<std::string>;

namespace {
struct TimerFixture : ::testing::Test {
    Runtime rt;
    TimerManager* timers = rt.CreateObject("timers")->AddComponent<TimerManager>();
    Calls calls;

    void SetUp() override { rt.Step(0.25f); } // the manager has started
    std::function<void()> Record(std::string name) {
        return [this, name] { calls.push_back(name); };
    }
};
} // namespace

TEST_F(TimerFixture, ZeroDelayFiresInTheNextFrameStepAndOnlyOnce) {
    TimerManager::Instance()->DelayedCall(Record("now"), 0.0f);
    EXPECT_TRUE(calls.empty()); // never inside DelayedCall
    rt.Step(0.25f);
    EXPECT_EQ(calls, Calls{"now"});
    // Two more frames show that a fired timer has left the list.
    rt.Step(0.25f);
    rt.Step(0.25f);
    EXPECT_EQ(calls, Calls{"now"});
}

TEST_F(TimerFixture, DelaysCountRealTimeWhileTheGameIsPaused) {
    rt.SetTimeScale(0.0f);
    timers->DelayedCall(Record("late"), 1.0f);
    // Three steps make 0.75 s, still short of the delay; the fourth reaches 1 s although game time
    // stands still.
    for (int i = 0; i < 3; ++i)
        rt.Step(0.25f);
    EXPECT_TRUE(calls.empty());
    rt.Step(0.25f);
    EXPECT_EQ(calls, Calls{"late"});
}

TEST_F(TimerFixture, DueTimersFireInSchedulingOrderAndTheOthersWait) {
    timers->DelayedCall(Record("a"), 0.5f);
    timers->DelayedCall(Record("b"), 0.25f);
    timers->DelayedCall(Record("c"), 0.5f);
    timers->DelayedCall(Record("d"), 1.0f);
    rt.Step(0.25f);
    EXPECT_EQ(calls, Calls{"b"});
    rt.Step(0.25f);
    // At 0.5 s "a" and "c" fall due together. "b" sat between them and has already gone, which
    // must not disturb their order.
    EXPECT_EQ(calls, (Calls{"b", "a", "c"}));
    rt.Step(0.25f);
    EXPECT_EQ(calls, (Calls{"b", "a", "c"}));
    rt.Step(0.25f);
    EXPECT_EQ(calls, (Calls{"b", "a", "c", "d"}));
}

TEST_F(TimerFixture, CallScheduledByAFiringCallbackIsFirstCountedInTheNextFrame) {
    timers->DelayedCall(
        [this] {
            calls.push_back("outer");
            // A delay of 0 would be due at once, so this call shows whether the running pass picks
            // up timers added to it.
            timers->DelayedCall(Record("inner"), 0.0f);
            timers->DelayedCall(Record("later"), 0.5f);
        },
        0.0f);
    timers->DelayedCall(Record("sibling"), 0.0f); // still fires in the same pass as "outer"
    rt.Step(0.25f);
    EXPECT_EQ(calls, (Calls{"outer", "sibling"}));
    rt.Step(0.25f);
    EXPECT_EQ(calls, (Calls{"outer", "sibling", "inner"})); // "later" has counted 0.25 s
    rt.Step(0.25f);
    EXPECT_EQ(calls, (Calls{"outer", "sibling", "inner", "later"}));
}

TEST_F(TimerFixture, FlagClearsTheFrameAfterTheListEmptiesAndIdlesUntilTheNextCall) {
    EXPECT_FALSE(timers->HasTimer());
    timers->DelayedCall(Record("x"), 0.25f);
    EXPECT_TRUE(timers->HasTimer());
    rt.Step(0.25f);
    EXPECT_EQ(calls, Calls{"x"});
    EXPECT_TRUE(timers->HasTimer()); // the list is empty, but no frame has seen it yet
    rt.Step(0.25f);
    EXPECT_FALSE(timers->HasTimer());
    rt.Step(0.25f);
    EXPECT_FALSE(timers->HasTimer());
    // After idle frames a new call must raise the flag again and be served by the next step.
    timers->DelayedCall(Record("y"), 0.0f);
    EXPECT_TRUE(timers->HasTimer());
    rt.Step(0.25f);
    EXPECT_EQ(calls, (Calls{"x", "y"}));
}

TEST_F(TimerFixture, CallbackMayDestroyTheManagerWithoutLosingTheRestOfThePass) {
    // The manager's object is destroyed while "after" is still due in the same pass.
    timers->DelayedCall([this] { rt.Destroy(timers->GetSceneObject()); }, 0.0f);
    timers->DelayedCall(Record("after"), 0.0f);
    rt.Step(0.25f);
    EXPECT_EQ(calls, Calls{"after"});
    EXPECT_EQ(TimerManager::Instance(), nullptr);
}
