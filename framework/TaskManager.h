#pragma once
// TaskManager: hands callbacks from other threads (the ad SDK's) to the main thread, which runs
// one queued task per frame. ScheduleTask is the only operation that may be called off the main thread.

#include "framework/Manager.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <queue>

namespace Tolvane {

class TaskManager : public Manager<TaskManager> {
public:
    // Registers itself as the instance at once, so no other thread ever triggers the lazy search.
    void Awake() override;

    // Safe from any thread, and from inside a running task. Tasks run in scheduling order.
    void ScheduleTask(std::function<void()> newAction);

    void Update() override;

    // True while the queue may hold tasks. Read without the lock each frame (hence atomic);
    // written only under m_queueLock.
    std::atomic<bool> taskWaiting{false};

private:
    std::queue<std::function<void()>> m_taskQueue;
    // Recursive: the main thread holds it while a task runs, and the task may schedule another.
    std::recursive_mutex m_queueLock;
};

} // namespace Tolvane
