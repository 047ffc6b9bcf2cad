/*
 * Checks a queue that runs scheduled functions from the frame loop, one per step and oldest first.
 * ScheduleTask stores the function and raises taskWaiting; a later step takes it out and runs it,
 * and the flag falls once the queue is empty. The tests step frames by hand and compare the names
 * that the tasks append to one list.
 */
#include "framework/TaskManager.h"

#include "engine/core/Runtime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;
using namespace Tolvane;
using Calls = std::vector<std::string>;

namespace {
struct TaskFixture : ::testing::Test {
    Runtime rt;
    TaskManager* tasks = rt.CreateObject("tasks")->AddComponent<TaskManager>();
    Calls calls;

    // The returned function owns a copy of the name, so it can wait in the queue after this call
    // has returned.
    std::function<void()> Record(std::string name) {
        return [this, name] { calls.push_back(name); };
    }
};
} // namespace

TEST_F(TaskFixture, RegistersItselfWhenCreatedInsteadOfBeingSearchedFor) {
    // A search would find the first one in the hierarchy; the newest registered itself.
    auto* second = rt.CreateObject("more tasks")->AddComponent<TaskManager>();
    EXPECT_EQ(TaskManager::Instance(), second);
}

TEST_F(TaskFixture, TasksScheduledInOneFrameRunOnePerFrameOldestFirst) {
    tasks->ScheduleTask(Record("1"));
    tasks->ScheduleTask(Record("2"));
    tasks->ScheduleTask(Record("3"));
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(tasks->taskWaiting);
    rt.Step(0.02f);
    EXPECT_EQ(calls, Calls{"1"});
    rt.Step(0.02f);
    EXPECT_EQ(calls, (Calls{"1", "2"}));
    EXPECT_TRUE(tasks->taskWaiting);
    rt.Step(0.02f);
    EXPECT_EQ(calls, (Calls{"1", "2", "3"}));
    EXPECT_FALSE(tasks->taskWaiting); // cleared as soon as the last task leaves the queue
    rt.Step(0.02f);
    EXPECT_EQ(calls.size(), 3u);
}

TEST_F(TaskFixture, TaskScheduledFromARunningTaskWaitsForTheNextFrame) {
    rt.Step(0.02f);
    tasks->ScheduleTask([this] {
        calls.push_back("outer");
        // The main thread holds the queue's lock here; scheduling must not deadlock.
        tasks->ScheduleTask(Record("inner"));
    });
    rt.Step(0.02f);
    EXPECT_EQ(calls, Calls{"outer"});
    // The queue held just "outer", but "inner" joined while it ran, so the flag must not be
    // cleared after the task returns.
    EXPECT_TRUE(tasks->taskWaiting);
    rt.Step(0.02f);
    EXPECT_EQ(calls, (Calls{"outer", "inner"}));
    EXPECT_FALSE(tasks->taskWaiting);
}

TEST_F(TaskFixture, TasksRunWhileTheGameIsPaused) {
    // Scale 0 stops game time, while the queue goes by frames.
    rt.SetTimeScale(0.0f);
    tasks->ScheduleTask(Record("paused"));
    rt.Step(0.02f);
    EXPECT_EQ(calls, Calls{"paused"});
}
