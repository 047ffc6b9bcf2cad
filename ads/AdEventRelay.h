#pragma once
// AdEventRelay: how an ad notification, which may arrive on the SDK's own thread, reaches game code.
// It holds the task queue (obtained on the main thread when the relay is made) and hands each task
// to TaskManager.ScheduleTask, so the task runs later on the main thread. Post is safe from any
// thread; after Detach (main thread, when the ad service goes) posts are dropped.

#include <functional>
#include <memory>
#include <mutex>

namespace Tolvane {

class TaskManager;

class AdEventRelay {
public:
    // Main thread. `queue` may be null: nothing is ever delivered then.
    static std::shared_ptr<AdEventRelay> Create(TaskManager* queue);

    // Any thread. False when the task was dropped (detached, or no queue).
    bool Post(std::function<void()> task);
    // Main thread: no post reaches the queue after this returns. It waits for a post in progress,
    // so it must not run inside a task of the same queue (the ad service detaches when destroyed,
    // which the game does between frames, never from a task).
    void Detach();

private:
    explicit AdEventRelay(TaskManager* queue) : m_queue(queue) {}
    std::mutex m_lock;
    TaskManager* m_queue;
};

} // namespace Tolvane
