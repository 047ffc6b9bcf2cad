// Tasks handed over from many threads while the main thread keeps stepping frames. Also built as its
// own executable under ThreadSanitizer (TOLVANE_TSAN=ON).
#include "framework/TaskManager.h"

#include "engine/core/Runtime.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using namespace Engine;
using namespace Tolvane;

TEST(TaskManagerThreads, TasksFromManyThreadsRunOnTheMainThreadOnePerFrameInEachThreadsOrder) {
    constexpr int kThreads = 8;
    constexpr int kPerThread = 40;
    constexpr int kTotal = kThreads * (kPerThread + 1); // each thread's last task schedules one more

    Runtime rt;
    rt.CreateObject("tasks")->AddComponent<TaskManager>();
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<std::vector<int>> ran(kThreads); // touched by tasks only, so by the main thread only
    int ranCount = 0;
    int offMainThread = 0;

    std::atomic<int> ready{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t)
        workers.emplace_back([&, t] {
            ready.fetch_add(1);
            for (int i = 0; i < kPerThread; ++i)
                TaskManager::Instance()->ScheduleTask([&, t, i] {
                    offMainThread += std::this_thread::get_id() != mainThread;
                    ran[static_cast<std::size_t>(t)].push_back(i);
                    ++ranCount;
                    if (i == kPerThread - 1)
                        TaskManager::Instance()->ScheduleTask([&, t] {
                            ran[static_cast<std::size_t>(t)].push_back(kPerThread);
                            ++ranCount;
                        });
                });
        });

    // Frames run while the workers are scheduling.
    int frames = 0;
    while (ready.load() < kThreads || frames < 50) {
        rt.Step(0.02f);
        ++frames;
        EXPECT_LE(ranCount, frames); // never more than one task per frame
    }
    for (std::thread& w : workers)
        w.join();

    // Everything left is queued now: exactly one task per frame drains it.
    const int left = kTotal - ranCount;
    if (left > 0) {
        for (int i = 0; i < left - 1; ++i)
            rt.Step(0.02f);
        EXPECT_EQ(ranCount, kTotal - 1);
        EXPECT_TRUE(TaskManager::Instance()->taskWaiting);
        rt.Step(0.02f);
    }
    EXPECT_EQ(ranCount, kTotal);
    EXPECT_FALSE(TaskManager::Instance()->taskWaiting);

    EXPECT_EQ(offMainThread, 0);
    for (int t = 0; t < kThreads; ++t) {
        const auto& seq = ran[static_cast<std::size_t>(t)];
        ASSERT_EQ(seq.size(), static_cast<std::size_t>(kPerThread + 1)) << "thread " << t;
        for (int i = 0; i <= kPerThread; ++i)
            EXPECT_EQ(seq[static_cast<std::size_t>(i)], i) << "thread " << t;
    }
}
